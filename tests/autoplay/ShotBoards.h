#pragma once
// Hand-made boards for the bot's tests: the default arena and launch point, and pieces set
// on the board's own grid of rows and columns.
#include <cstdint>
#include <vector>

#include "autoplay/ShotBoard.h"
#include "platform/foundation/Math.h"

namespace autoplay_test {

using autoplay::Piece;
using autoplay::PieceKind;
using autoplay::ShotBoard;
using platform::Vec2;

inline constexpr float kCell = 0.95f;  // a piece's solid size on the real board

// The centre of a cell: column 0 is straight above the default launch point, row 0 the
// bottom row.
inline Vec2 Cell(const ShotBoard& board, int column, int row) {
    return {static_cast<float>(column) * board.rowPitch,
            board.bottomRowY + static_cast<float>(row) * board.rowPitch};
}

// A solid, numbered piece; returns its index.
inline int32_t AddSolid(ShotBoard& board, PieceKind kind, Vec2 centre, int32_t hits) {
    Piece piece;
    piece.kind = kind;
    piece.centre = centre;
    piece.hits = hits;
    piece.row = board.RowAt(centre.y);
    piece.outline = autoplay::SquareOutline(centre, kCell);
    board.pieces.push_back(piece);
    return static_cast<int32_t>(board.pieces.size() - 1);
}

// A piece balls pass through; returns its index.
inline int32_t AddTrigger(ShotBoard& board, PieceKind kind, Vec2 centre, float radius = 0.3f) {
    Piece piece;
    piece.kind = kind;
    piece.centre = centre;
    piece.row = board.RowAt(centre.y);
    piece.radius = radius;
    board.pieces.push_back(piece);
    return static_cast<int32_t>(board.pieces.size() - 1);
}

inline std::vector<uint8_t> AllStanding(const ShotBoard& board) {
    return std::vector<uint8_t>(board.pieces.size(), 1);
}

}  // namespace autoplay_test
