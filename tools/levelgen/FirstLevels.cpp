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
        // Pickups: the first one lies in the path of the first volley. The row of ones lets
        // one volley break seven or more squares, the way to three stars.
        {5,
         {
             ". 2 2 . + . 2 2 .",
             ". . . . . . . . .",
             "1 . 1 . 1 . 1 . 1",
             ". . . . . . . . .",
             ". . + . . . + . .",
             ". 2 2 2 . 2 2 2 .",
             ". . . . . . . . .",
             "1 1 1 1 1 1 1 1 1",
             ". . . . + . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
         }},
        // Two full rows of ones: three stars want ten squares in one volley.
        {6,
         {
             "3 3 3 . . . 3 3 3",
             ". . . . + . . . .",
             "2 . 2 . 2 . 2 . 2",
             ". 2 . 2 . 2 . 2 .",
             ". . . . . . . . .",
             ". + . . . . . + .",
             "1 1 1 1 1 1 1 1 1",
             "1 1 1 1 1 1 1 1 1",
             ". . . . . . . . .",
             ". . 2 2 . 2 2 . .",
             ". . . . + . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
         }},
        // The last lesson before the generated levels: twelve in one volley, or two of nine.
        {7,
         {
             "4 4 . 4 4 4 . 4 4",
             ". . . . . . . . .",
             "2 2 2 2 + 2 2 2 2",
             ". . . . . . . . .",
             "3 . 3 . 3 . 3 . 3",
             ". + . . . . . + .",
             "1 1 1 1 1 1 1 1 1",
             ". 1 1 1 1 1 1 1 .",
             ". . . . . . . . .",
             ". . 2 . + . 2 . .",
             ". 2 . . . . . 2 .",
             ". . . . . . . . .",
             ". . . . . . . . .",
             ". . . . . . . . .",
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
