#pragma once
// The level texts and the start-ball table, in the form the game reads: the key rows, a
// line with the full stop, the value rows; nine numbers a row with commas between them and
// the top row first, so that the last row of the text is the bottom of the first screen.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelgen/Level.h"

namespace levelgen {

// "mapdata" and the number, without extension: the resource name the game looks up.
std::string LevelFileName(int number);
constexpr const char* kStartBallsFileName = "ball_starting";

std::string LevelText(const Level& level);

// One line per level, line k for levels[k - 1]. No line feed after the last line: the
// game reads every line, an empty last one included, as a number.
std::string StartBallsText(const std::vector<Level>& levels);

// Writes the whole text or nothing usable; false (and one log line) when it cannot.
bool WriteTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace levelgen
