/*
 * Classifies piece kinds by their position in the PieceKind enum, so adding or reordering
 * enumerators can change these answers, and does the row and outline arithmetic BoardReader relies
 * on.
 */
#include "autoplay/ShotBoard.h"

#include <cmath>

namespace autoplay {

bool IsSolid(PieceKind kind) {
    return kind <= PieceKind::RewardSquare;
}

bool IsNumbered(PieceKind kind) {
    return kind <= PieceKind::RewardSquare;
}

bool IsBrick(PieceKind kind) {
    return kind <= PieceKind::AreaBomb;
}

bool IsBomb(PieceKind kind) {
    return kind >= PieceKind::RowBomb && kind <= PieceKind::AreaBomb;
}

bool IsLaser(PieceKind kind) {
    return kind >= PieceKind::RowLaser && kind <= PieceKind::CrossLaser;
}

int32_t ShotBoard::RowAt(float y) const {
    // Guards the division; otherwise a height 2.2 above the bottom row at pitch 1.1 is row 2.
    if (rowPitch <= 0) return 0;
    return static_cast<int32_t>(std::lround((y - bottomRowY) / rowPitch));
}

std::vector<platform::Vec2> SquareOutline(platform::Vec2 c, float size) {
    const float h = size / 2;
    return {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
}

}  // namespace autoplay
