#pragma once
// One ball's way across a ShotBoard: straight lines between bounces off the walls and the
// solid pieces still standing, through the pieces a ball passes (lasers, pickups), turned
// upward by a rotator's deflector, until it lands on the bottom or has bounced enough.
//
// The ball is a disc: it touches a piece where its centre meets the piece's outline grown
// by the ball's radius (flat faces moved out, corners rounded). Every fifth bounce the
// game's own anti-flat rule is applied, as the real ball does. A rotator's fling is random
// in the game; here it always goes up and to the left, its likelier side.
#include <cstdint>
#include <vector>

#include "autoplay/ShotBoard.h"
#include "platform/foundation/Math.h"

namespace autoplay {

struct PathEvent {
    enum class Kind { Bounce, Pass };
    static constexpr int32_t kWall = -1;

    Kind kind = Kind::Bounce;
    int32_t piece = kWall;  // index into ShotBoard::pieces, or kWall for a wall
    platform::Vec2 at;      // the ball's centre there
};

struct PathLimits {
    int maxBounces = 12;
    float maxLength = 150;  // world units
};

struct BallPath {
    std::vector<PathEvent> events;  // in the order the ball meets them
    bool landed = false;            // reached the bottom within the limits
    platform::Vec2 end;             // where the ball is when the path stops
};

class PathTracer {
public:
    // Keeps a reference to the board: it must outlive the tracer and not change under it.
    explicit PathTracer(const ShotBoard& board, PathLimits limits = {});

    // The path of a ball launched from the board's launch point along `direction`.
    // standing[i] == 0: piece i is gone (broken, collected). Sized like the board's pieces.
    // Uses a scratch list of the tracer's own: one thread per tracer.
    void Trace(platform::Vec2 direction, const std::vector<uint8_t>& standing, BallPath& out) const;

private:
    struct Bounds {
        float minX, minY, maxX, maxY;
    };

    // Something the ball passes through on the current line, at distance t.
    struct Pass {
        float t;
        int32_t piece;
    };

    const ShotBoard& board_;
    PathLimits limits_;
    std::vector<Bounds> bounds_;        // each piece's reach for a ball's centre
    mutable std::vector<Pass> passes_;  // sorted by distance before they are reported
};

// The nearest distance t along the unit direction d, 0 <= t <= maxT, at which a disc of
// radius r moving from p first touches the convex outline (counter-clockwise), and the
// surface normal there. False when it does not within maxT, or p is already touching.
bool SweepDisc(platform::Vec2 p, platform::Vec2 d, float r, const std::vector<platform::Vec2>& outline,
               float maxT, float& t, platform::Vec2& normal);

}  // namespace autoplay
