#pragma once
// What the bot knows of the board when it aims: the walls, the launch point, the balls of
// the volley, and every piece with its shape, its number and its board row. A plain copy,
// made from the live play field by BoardReader or written by hand in a test, so the shot
// chooser never touches the scene.
#include <cstdint>
#include <vector>

#include "platform/foundation/Math.h"
#include "playfield/BoardMeasures.h"

namespace autoplay {

enum class PieceKind {
    Square,    // numbered square (codes 1, 2)
    Triangle,  // numbered triangle (codes 3 to 6)
    RowBomb,   // numbered squares that blast when they break (codes 7 to 10)
    ColumnBomb,
    CrossBomb,
    AreaBomb,
    RewardSquare,  // numbered, solid, but no brick: the level is won without breaking it
    RowLaser,      // balls pass through; every pass hits the laser's row, column or both
    ColumnLaser,
    CrossLaser,
    ExtraBall,  // balls pass through; the first adds a ball to every later volley
    Rotator,    // balls pass through; its deflector flings them upward
};

// Balls bounce off it.
bool IsSolid(PieceKind kind);
// It has a number that hits lower.
bool IsNumbered(PieceKind kind);
// It must be broken to win, and it ends the level when it reaches the bottom.
bool IsBrick(PieceKind kind);
bool IsBomb(PieceKind kind);
bool IsLaser(PieceKind kind);

struct Piece {
    PieceKind kind = PieceKind::Square;
    platform::Vec2 centre;
    int32_t hits = 0;  // hits still needed; 0 for pieces without a number
    int32_t row = 0;   // board row, 0 at the bottom (the row the next advance takes to the loss line)
    // Solid pieces: the outline in world coordinates, convex, counter-clockwise.
    std::vector<platform::Vec2> outline;
    // Pieces balls pass through: the radius of their trigger; a ball passes through once its
    // edge touches it.
    float radius = 0;
};

// The inner faces of the walls and the bottom.
struct Arena {
    float left = -BoardMeasures::kWallInner;
    float right = BoardMeasures::kWallInner;
    float top = BoardMeasures::kTopInner;
    float bottom = BoardMeasures::kBottomTop;  // a ball touching it has landed
};

struct ShotBoard {
    Arena arena;
    platform::Vec2 launch{0, BoardMeasures::kLaunchY};
    int32_t balls = 1;
    float ballRadius = BoardMeasures::kBallRadius;
    float ballSpeed = 18;  // units per second at launch; the anti-flat rule reads components of it
    // A press at or below this height does not aim.
    float aimFloor = BoardMeasures::kTouchLimitY;
    // Height of the bottom row's centre and the distance between rows, for `Piece::row`.
    float bottomRowY = BoardMeasures::kYstart;
    float rowPitch = BoardMeasures::kPitch;
    std::vector<Piece> pieces;

    // The board row of a height (rounded to the nearest row centre).
    int32_t RowAt(float y) const;
};

// An axis-aligned square of side `size` around `centre`, as an outline.
std::vector<platform::Vec2> SquareOutline(platform::Vec2 centre, float size);

}  // namespace autoplay
