#pragma once
// What the game can load, written as checks that list every problem they find: a level
// text, the start-ball table, and a folder of level files. The rules are the game's own
// reading of its data, tightened where the game would load something that cannot be
// meant (a square numbered 0, a brick that reaches the bottom on the first turn).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace level_check {

// Problems of one level text; empty when it is well-formed.
std::vector<std::string> CheckLevelText(std::string_view text);

// Problems of a start-ball table for that many levels.
std::vector<std::string> CheckStartBalls(std::string_view text, int levelCount);

struct LevelFolder {
    std::map<int, std::filesystem::path> levels;      // by level number
    std::optional<std::filesystem::path> startBalls;  // the file the game would read
    std::vector<std::string> problems;                // names the game never loads, doubles, gaps
};

// Looks the folder up the way the game looks resources up: a plain name, then the name
// with ".txt".
LevelFolder ScanLevelFolder(const std::filesystem::path& dir);

}  // namespace level_check
