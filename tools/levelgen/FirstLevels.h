#pragma once
// Levels 1 to 5, drawn by hand: they teach aiming, the advancing board, extra-ball
// pickups and volleys that break many squares at once, which their fixed maximum scores
// (30, 60, 270, 550, 780) ask for.
#include <optional>
#include <string_view>
#include <vector>

#include "tools/levelgen/Level.h"

namespace levelgen {

constexpr int kFirstGeneratedLevel = 6;

// The hand-drawn level, or nullopt for a number outside 1..5.
std::optional<Level> FirstLevel(int number);

// Reads a drawing: one string per row, top row first, nine tokens apart by spaces:
// "." an empty cell, "+" an extra-ball pickup, a number a square with that number.
// nullopt (and one log line) when a row does not hold nine such tokens.
std::optional<Level> ParseDrawing(int number, const std::vector<std::string_view>& rowsTopFirst,
                                  int startBalls);

}  // namespace levelgen
