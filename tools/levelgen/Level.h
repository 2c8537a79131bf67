#pragma once
// One level as the generator holds it: rows of nine cells, each an item code and a number.
//
// rows[0] is the bottom row of the first screen (the last line of the text); rows[8] is
// the top of the first screen and every row above it enters later, one per turn. Within a
// row, cells run left to right as seen on screen, which is also the order of the text.
#include <array>
#include <vector>

#include "playfield/BoardMeasures.h"
#include "playfield/PieceCodes.h"

namespace levelgen {

// The item codes a level may use: the game's own names. Codes missing there place nothing.
namespace Key = ::PieceCode;

constexpr int kColumns = BoardMeasures::kColumns;
constexpr int kScreenRows = BoardMeasures::kRows;

struct Cell {
    int key = Key::Empty;
    int value = 0;
};

using Row = std::array<Cell, kColumns>;

struct Level {
    int number = 0;
    std::vector<Row> rows;
    int startBalls = 0;
};

using PieceCode::HasNumber;
using PieceCode::IsBrick;
// The number the player sees on the piece, which is also the hits it takes.
inline int ShownNumber(const Cell& cell) {
    return static_cast<int>(PieceCode::ShownNumber(cell.key, cell.value));
}

}  // namespace levelgen
