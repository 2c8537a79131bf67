#include "tools/levelgen/FirstLevels.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/foundation/Log.h"

namespace levelgen {
namespace {

struct Drawing {
    int startBalls;
    std::vector<std::string_view> rows;
};

// Every square sits three or more rows above the bottom, so that the first turns are safe.
// Level 1 puts its squares in the straight-up path that the tutorial shows.
const std::vector<Drawing>& Drawings() {
    static const std::vector<Drawing> drawings = {
        {3,
         {
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . 2 3 2 . . .",
             ". . . . . . . . .",
             ". . . 1 . 1 . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
         }},
        // Two rows wait above the first screen: the board moving down is the lesson.
        {4,
         {
             ". . 3 . . . 3 . .",
             ". . . . . . . . .",
             ". . . 2 4 2 . . .",
             ". . . . . . . . .",
             ". 2 . . . . . 2 .",
             ". . . . 3 . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
         }},
        // Pickups: the first one lies in the path of the first volley, the next among the low
        // squares. One screen, whose fixed thresholds ask for it to be cleared in two or three
        // volleys for three stars: a careless volley costs the third star, not the level.
        {5,
         {
             ". 6 . . + . . 6 .",
             ". . . . . . . . .",
             "5 . 2 . . . 2 . 5",
             ". 1 . 2 + 2 . 1 .",
             ". . . . . . . . .",
             ". . . . + . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
         }},
        // A row of twos under heavier squares, all on one screen: three stars want the low row
        // broken by one volley and the board cleared in three.
        {6,
         {
             "7 7 . . + . . 7 7",
             ". . . . . . . . .",
             "7 5 . 5 8 5 . 5 7",
             ". . . . . . . . .",
             "2 2 . 2 3 2 . 2 2",
             ". . . . + . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
         }},
        // The last lesson before the generated levels: the same on a fuller board, three stars
        // for a clear in three volleys.
        {7,
         {
             "8 . 8 . + . 8 . 8",
             ". 6 . 6 . 6 . 6 .",
             ". . . . . . . . .",
             "5 4 4 . 8 . 4 4 5",
             ". . . . . . . . .",
             "2 2 2 . 2 . 2 2 2",
             ". . . . + . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
         }},
    };
    return drawings;
}

std::optional<Cell> ReadToken(std::string_view token) {
    if (token == ".") return Cell{};
    if (token == "+") return Cell{Key::PlusBall, 0};
    int number = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
    if (error != std::errc() || end != token.data() + token.size() || number < 1) return std::nullopt;
    return Cell{Key::Square, number};
}

std::optional<Row> ReadRow(std::string_view text) {
    Row row;
    int column = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const size_t end = std::min(text.find(' ', at), text.size());
        std::optional<Cell> cell = ReadToken(text.substr(at, end - at));
        if (!cell || column == kColumns) return std::nullopt;
        row[column++] = *cell;
        at = end;
    }
    if (column != kColumns) return std::nullopt;
    return row;
}

}  // namespace

std::optional<Level> ParseDrawing(int number, const std::vector<std::string_view>& rowsTopFirst,
                                  int startBalls) {
    Level level;
    level.number = number;
    level.startBalls = startBalls;
    for (auto it = rowsTopFirst.rbegin(); it != rowsTopFirst.rend(); ++it) {
        std::optional<Row> row = ReadRow(*it);
        if (!row) {
            platform::Log::Error("levelgen: drawing of level " + std::to_string(number) +
                                 " has a bad row: \"" + std::string(*it) + "\"");
            return std::nullopt;
        }
        level.rows.push_back(*row);
    }
    return level;
}

std::optional<Level> FirstLevel(int number) {
    const std::vector<Drawing>& drawings = Drawings();
    if (number < 1 || number > static_cast<int>(drawings.size())) return std::nullopt;
    const Drawing& drawing = drawings[number - 1];
    return ParseDrawing(number, drawing.rows, drawing.startBalls);
}

}  // namespace levelgen
