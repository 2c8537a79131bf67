/*
 * Loads level files and the start-ball table and turns one level number into stats or a stated
 * problem. The LevelFolder constructor reads the table once and keeps it, with any problem it had.
 * Facts then reads the level's own file on each call, parses it, adds the start balls from the
 * kept table and has the generator compute the stats. Failures are not thrown: they travel as
 * empty optionals with a problem text.
 */
#include "tools/verifylevels/LevelReader.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/foundation/Log.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/TextNumbers.h"

namespace verifylevels {
namespace {

using levelgen::LevelNumberOf;
using levelgen::ReadInt;
using levelgen::ReadNumber;
using levelgen::Split;
using levelgen::Trim;

// The list's integers in entry order: the text's last one first.
std::vector<int> ReadList(std::string_view list) {
    // Dropped tokens leave no gap, so they shift the entries before them: "5,x,7" is collected as
    // 5, 7 and returned as 7, 5.
    std::vector<int> entries;
    for (std::string_view token : Split(list, ','))
        if (std::optional<int> n = ReadInt(token)) entries.push_back(*n);
    return {entries.rbegin(), entries.rend()};
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk. An empty file yields an empty string, which
    // differs from the nullopt of a file that cannot be opened or read.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

ReadLevel ParseLevelText(int number, std::string_view text) {
    const std::vector<std::string_view> lists = Split(text, '.');
    if (lists.size() < 2) return {std::nullopt, "no full stop between the key list and the value list"};
    const std::vector<int> keys = ReadList(lists[0]);
    const std::vector<int> values = ReadList(lists[1]);
    // Surplus values are accepted and never looked at, since the loop below runs over the keys;
    // too few would make it read past the end of values.
    if (values.size() < keys.size())
        return {std::nullopt, "the key list has " + std::to_string(keys.size()) +
                                  " entries, the value list only " + std::to_string(values.size())};

    levelgen::Level level;
    level.number = number;
    // Rounds up so that a partly filled last row exists: with 9 columns, 20 keys give (20 + 8) / 9
    // = 3 rows. With 9 columns, entry 0 lands in row 0 at index 8, and entry 10 in row 1 at index
    // 9 - 1 - 1 = 7.
    level.rows.resize((keys.size() + levelgen::kColumns - 1) / levelgen::kColumns);
    for (size_t i = 0; i < keys.size(); ++i) {
        // Board columns run from the right; the generator's rows read left to right.
        levelgen::Cell& cell =
            level.rows[i / levelgen::kColumns][levelgen::kColumns - 1 - i % levelgen::kColumns];
        cell.key = keys[i];
        cell.value = values[i];
    }
    return {std::move(level), {}};
}

StartBallTable ParseStartBalls(std::string_view text) {
    StartBallTable table;
    std::vector<std::string_view> lines = Split(text, '\n');
    // Only one blank line is dropped, and only from the end; a second one stays and is read like
    // any other line. A text of a single line keeps it even when blank.
    if (lines.size() > 1 && Trim(lines.back()).empty()) lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::optional<int> balls = ReadInt(lines[i]);
        if (!balls) {
            // The i lines before this one were all stored, so badLine equals balls.size() + 1.
            table.badLine = static_cast<int>(i + 1);
            break;
        }
        table.balls.push_back(*balls);
    }
    return table;
}

LevelFolder::LevelFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
    const std::filesystem::path table = dir_ / levelgen::kStartBallsFileName;
    if (std::optional<std::string> text = ReadFile(table)) {
        startBalls_ = ParseStartBalls(*text);
        if (startBalls_.badLine)
            platform::Log::Error("verifylevels: line " + std::to_string(*startBalls_.badLine) + " of " +
                                 table.string() + " is not a number; no level from there on can be played");
    } else {
        startBallsProblem_ = std::string("no readable start-ball table ") + levelgen::kStartBallsFileName;
        platform::Log::Error("verifylevels: cannot read " + table.string());
    }
}

// The numbers are compared as integers, so level 10 outranks level 9, whatever order the directory
// lists them in. Errors end the walk without throwing: a folder that cannot be opened gives an
// empty result, a later error the highest number found so far.
std::optional<int> LevelFolder::HighestLevel() const {
    std::optional<int> highest;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::optional<int> n = LevelNumberOf(it->path().filename().string());
        if (n && (!highest || *n > *highest)) highest = n;
    }
    return highest;
}

// The level file is checked before the table, so when both are bad the file's problem is the one
// reported. A refusal leaves stats empty, which is how a caller tells it from a playable level.
LevelFacts LevelFolder::Facts(int number) const {
    LevelFacts facts;
    facts.number = number;
    auto refuse = [&](std::string problem) {
        platform::Log::Error("verifylevels: level " + std::to_string(number) + ": " + problem);
        facts.problem = std::move(problem);
        return facts;
    };

    const std::string name = levelgen::LevelFileName(number);
    std::optional<std::string> text = ReadFile(dir_ / name);
    if (!text) return refuse("no readable level file " + name);
    ReadLevel read = ParseLevelText(number, *text);
    if (!read.level) return refuse(name + ": " + read.problem);

    if (!startBallsProblem_.empty()) return refuse(startBallsProblem_);
    // Level 1 is at index 0. A number of 0 wraps round to the largest size_t and is refused by the
    // range check below.
    const size_t line = static_cast<size_t>(number) - 1;
    if (line >= startBalls_.balls.size()) {
        // With badLine 5 the table holds 4 entries: level 4 uses index 3 and passes, level 5 uses
        // index 4 and is refused here.
        if (startBalls_.badLine)
            return refuse("line " + std::to_string(*startBalls_.badLine) +
                          " of the start-ball table is not a number");
        return refuse("the start-ball table ends before this level");
    }
    // ParseLevelText does not set the start balls, so they are filled in before StatsOf gets the
    // level.
    read.level->startBalls = startBalls_.balls[line];

    facts.stats = levelgen::StatsOf(*read.level, levelgen::HitsPerBallFor(number));
    return facts;
}

}  // namespace verifylevels
