#pragma once
// One level as the generator holds it: rows of nine cells, each an item code and a number.
//
// rows[0] is the bottom row of the first screen (the last line of the text); rows[8] is
// the top of the first screen and every row above it enters later, one per turn. Within a
// row, cells run left to right as seen on screen, which is also the order of the text.
#include <array>
#include <vector>

namespace levelgen {

// The item codes a level may use. Codes missing here place nothing in the game.
namespace Key {
constexpr int Empty = 0;
constexpr int Square = 1;
constexpr int DoubledSquare = 2;  // shows twice its number
constexpr int TriangleBottomLeft = 3;
constexpr int TriangleBottomRight = 4;
constexpr int TriangleTopRight = 5;
constexpr int TriangleTopLeft = 6;
constexpr int RowBomb = 7;
constexpr int ColumnBomb = 8;
constexpr int CrossBomb = 9;
constexpr int AreaBomb = 10;
constexpr int LaserHorizontal = 18;
constexpr int LaserVertical = 19;
constexpr int LaserCross = 20;
constexpr int PlusBall = 21;
constexpr int Rotating = 24;
constexpr int RewardSquare = 25;
}  // namespace Key

constexpr int kColumns = 9;
constexpr int kScreenRows = 9;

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

// Keys 1 to 10: the pieces that must all be broken to win.
inline bool IsBrick(int key) {
    return key >= Key::Square && key <= Key::AreaBomb;
}
// Pieces that carry a number: the bricks and the reward square.
inline bool HasNumber(int key) {
    return IsBrick(key) || key == Key::RewardSquare;
}
// The number the player sees on the piece, which is also the hits it takes.
inline int ShownNumber(const Cell& cell) {
    if (!HasNumber(cell.key)) return 0;
    return cell.key == Key::DoubledSquare ? 2 * cell.value : cell.value;
}

}  // namespace levelgen
