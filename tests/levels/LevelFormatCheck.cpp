/*
 * Checks level texts, start-ball tables and level folders, and returns the problems as text for
 * the caller to print. A level text is split at its full stop into two lists; both are reversed,
 * so that entry 0 is the last number in the text, and then compared entry by entry. Faults that
 * would make later comparisons meaningless end the check early, while the others are collected
 * together. The functions share no state, and the folder scan looks only at names, so the caller
 * reads the files and passes their text in.
 */
#include "LevelFormatCheck.h"

#include <fstream>
#include <set>
#include <system_error>

#include "playfield/BoardMeasures.h"
#include "playfield/PieceCodes.h"
#include "tools/levelgen/TextNumbers.h"

namespace level_check {
namespace {

using levelgen::LevelNumberOf;
using levelgen::ReadInt;
using levelgen::Split;

// The whole-row check, the two-row brick limit and the places in messages all use this width,
// while one message in CheckLevelText spells it out as nine.
constexpr int kColumns = BoardMeasures::kColumns;

// Line breaks are written out as \n and \r, so a token that holds one still gives a message on a
// single line.
std::string Quoted(std::string_view token) {
    std::string out = "\"";
    for (char c : token)
        out += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
    return out + "\"";
}

using PieceCode::HasNumber;
using PieceCode::IsBrick;

// Empty places nothing but is a valid key, so it has to be let in beside the keys that place a
// piece.
bool IsKnownKey(int key) {
    return key == PieceCode::Empty || PieceCode::PlacesPiece(key);
}

// The list's integers in entry order (the text reversed), or the problems of its tokens.
std::vector<int> ReadList(std::string_view list, const char* name, std::vector<std::string>& problems) {
    // Split keeps empty pieces, so two commas in a row or a trailing comma give an empty token,
    // which ReadInt rejects.
    const std::vector<std::string_view> tokens = Split(list, ',');
    std::vector<int> entries;
    for (size_t t = 0; t < tokens.size(); ++t) {
        std::optional<int> n = ReadInt(tokens[t]);
        if (!n) {
            problems.push_back(std::string(name) + " token " + std::to_string(t + 1) +
                               " is not an integer: " + Quoted(tokens[t]));
            continue;
        }
        // A bad token adds no entry, so after a problem the result is short and must not be paired
        // by index.
        entries.push_back(*n);
    }
    // Reverse iterators make the braces choose the range constructor, not a list of two elements.
    return {entries.rbegin(), entries.rend()};
}

// Where entry i stands in the text, for the reader who has to fix it.
std::string Place(size_t entry, size_t count) {
    // Undoes the reversal of ReadList: with 27 entries, entry 10 is token 16 counted from 0, so
    // row 16 / 9 + 1 = 2 and column 16 % 9 + 1 = 8. The entry must be below count, or the unsigned
    // subtraction wraps.
    const size_t t = count - 1 - entry;
    return "entry " + std::to_string(entry) + " (text row " + std::to_string(t / kColumns + 1) + ", column " +
           std::to_string(t % kColumns + 1) + ")";
}

}  // namespace

std::vector<std::string> CheckLevelText(std::string_view text) {
    std::vector<std::string> problems;
    // A decimal such as 3.5 adds a second full stop, so it shows up here as three pieces and not
    // as a bad token.
    const std::vector<std::string_view> lists = Split(text, '.');
    if (lists.size() != 2) {
        // A decimal point or a missing list: every later check would only repeat this one.
        problems.push_back("needs exactly one full stop between the key list and the value list, has " +
                           std::to_string(lists.size() - 1));
        return problems;
    }
    const std::vector<int> keys = ReadList(lists[0], "key list", problems);
    const std::vector<int> values = ReadList(lists[1], "value list", problems);
    if (!problems.empty()) return problems;  // entries would be shifted; more would only mislead

    if (keys.size() != values.size()) {
        // Entry i of one list no longer meets entry i of the other: nothing more to compare.
        problems.push_back("key list has " + std::to_string(keys.size()) + " entries, value list " +
                           std::to_string(values.size()));
        return problems;
    }
    // There is no return here, because the entries still pair up by index and the checks below
    // still hold.
    if (keys.empty() || keys.size() % kColumns != 0)
        problems.push_back("key list has " + std::to_string(keys.size()) +
                           " entries, not whole rows of nine");

    bool anyBrick = false;
    for (size_t i = 0; i < keys.size(); ++i) {
        const int key = keys[i];
        // HasNumber would not do here: key 25 takes a number too but does not count as a brick.
        anyBrick = anyBrick || IsBrick(key);
        if (!IsKnownKey(key)) {
            problems.push_back(Place(i, keys.size()) + " has key " + std::to_string(key) +
                               ", which places nothing");
        }
        // Entries 0 to 17 are the last two text rows, because the lists are reversed.
        if (IsBrick(key) && i < 2 * kColumns) {
            problems.push_back(Place(i, keys.size()) +
                               " puts a brick in the bottom two rows of the first screen");
        }
        const int value = values[i];
        // The branches exclude each other, so one value gives at most one problem: a negative
        // number on a laser is not reported again as ignored.
        if (value < 0) {
            problems.push_back(Place(i, keys.size()) + " has the negative value " + std::to_string(value));
        } else if (HasNumber(key) && value == 0) {
            problems.push_back(Place(i, keys.size()) + " is a numbered piece (key " + std::to_string(key) +
                               ") with the number 0");
        } else if (IsKnownKey(key) && !HasNumber(key) && value != 0) {
            problems.push_back(Place(i, keys.size()) + " has key " + std::to_string(key) +
                               ", which ignores its value, but the value " + std::to_string(value));
        }
    }
    if (!anyBrick && !keys.empty())
        problems.push_back("has no brick (key 1 to 10): the level would be won at once");
    return problems;
}

std::vector<std::string> CheckStartBalls(std::string_view text, int levelCount) {
    std::vector<std::string> problems;
    std::vector<std::string_view> lines = Split(text, '\n');
    // The game reads a single line feed at the very end as the end of the last line.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::optional<int> balls = ReadInt(lines[i]);
        if (!balls) {
            problems.push_back("line " + std::to_string(i + 1) + " is not an integer: " + Quoted(lines[i]));
        } else if (*balls <= 0) {
            problems.push_back("line " + std::to_string(i + 1) + " gives level " + std::to_string(i + 1) +
                               " " + std::to_string(*balls) + " balls");
        }
    }
    // Extra lines are accepted, though each must still hold a positive integer.
    if (static_cast<int>(lines.size()) < levelCount)
        problems.push_back("has " + std::to_string(lines.size()) + " lines for " +
                           std::to_string(levelCount) + " levels");
    return problems;
}

LevelFolder ScanLevelFolder(const std::filesystem::path& dir) {
    LevelFolder folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        folder.problems.push_back("no folder " + dir.string());
        return folder;
    }
    // All names are gathered first, because a .txt file can only be judged once it is known
    // whether its plain twin exists. The sorted set also makes the order of problems independent
    // of the directory's order.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec)) names.insert(entry.path().filename().string());
    }
    if (ec) folder.problems.push_back("cannot list " + dir.string() + ": " + ec.message());

    for (const std::string& name : names) {
        const bool txt = name.ends_with(".txt");
        // The 4 is the length of ".txt". Other endings stay in the stem, so mapdata6.part fails
        // the number test below.
        const std::string stem = txt ? name.substr(0, name.size() - 4) : name;
        if (stem == "ball_starting") {
            // The plain name is found first, as the game finds it.
            if (!txt || !names.contains(stem)) folder.startBalls = dir / name;
            continue;
        }
        if (!name.starts_with("mapdata")) continue;
        std::optional<int> number = LevelNumberOf(stem);
        if (!number) {
            folder.problems.push_back(name +
                                      " is never loaded: the game asks for \"mapdata\" and the level number");
            continue;
        }
        // The plain file is entered on its own turn of the loop, so only its .txt twin is dropped.
        if (txt && names.contains(stem)) {
            folder.problems.push_back(name + " and " + stem + " both exist; the game reads only " + stem);
            continue;
        }
        folder.levels[*number] = dir / name;
    }
    // Returning here also keeps rbegin() below from being used on an empty map.
    if (folder.levels.empty()) {
        folder.problems.push_back("holds no level file (mapdata1 ...)");
        return folder;
    }
    const int last = folder.levels.rbegin()->first;
    for (int n = 1; n < last; ++n) {
        if (!folder.levels.contains(n))
            folder.problems.push_back("mapdata" + std::to_string(n) + " is missing; levels go up to " +
                                      std::to_string(last));
    }
    return folder;
}

}  // namespace level_check
