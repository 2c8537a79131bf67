#pragma once
// Reads the shipped level texts and the start-ball table the way the play field does, into
// the generator's Level, so that the generator's stats describe what the bot played.
//
// The reading follows the game: the text splits at full stops into the key list and the
// value list (further parts ignored), each list at commas; a token that is not an integer
// is dropped, and the last integer of a list is entry 0. Entry i sits in row i / 9 of the
// level (row 0 the bottom of the first screen), column i % 9 counted from the right.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/Level.h"
#include "tools/levelgen/LevelStats.h"

namespace verifylevels {

struct ReadLevel {
    std::optional<levelgen::Level> level;  // empty when the game could not set it up
    std::string problem;                   // why, for the report
};

// The level's cells, without its start balls. A text without a full stop, or with fewer
// values than keys, is a level the game refuses.
ReadLevel ParseLevelText(int number, std::string_view text);

// The start-ball table as the game takes it: one number a line, line k for level k. A
// line feed after the last line is allowed; the first line that is not a number ends the
// table, and the game cannot set up that level or any after it.
struct StartBallTable {
    std::vector<int> balls;      // the lines before the first bad one
    std::optional<int> badLine;  // that line (from 1), if any
};
StartBallTable ParseStartBalls(std::string_view text);

// Everything the report needs about one level: its text from the folder and its line of
// the table. Problems are logged once and returned.
struct LevelFacts {
    int number = 0;
    std::optional<levelgen::LevelStats> stats;  // empty when the level cannot be played
    std::string problem;
};

class LevelFolder {
public:
    explicit LevelFolder(std::filesystem::path dir);

    // The highest n with a "mapdata<n>" file in the folder, or empty when there is none.
    std::optional<int> HighestLevel() const;
    LevelFacts Facts(int number) const;

private:
    std::filesystem::path dir_;
    StartBallTable startBalls_;
    std::string startBallsProblem_;  // set when the table itself is missing
};

}  // namespace verifylevels
