/*
 * Checks the predicted flight of a ball against positions worked out by hand. SweepDisc is tested
 * first, as the single step of moving a disc until it touches an outline; the PathTracer tests
 * then follow whole paths through walls, solid pieces and pass-through pieces. A path lists its
 * bounces and passes in order of flight, while the landing is not an event but is told by `landed`
 * and `end`. Expected points are derived from the board's own measures, so they follow a change of
 * the arena.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ShotBoards.h"
#include "autoplay/BallPath.h"

using namespace autoplay_test;
using autoplay::BallPath;
using autoplay::PathEvent;
using autoplay::PathLimits;
using autoplay::PathTracer;
using autoplay::SweepDisc;

namespace {

// Allowed error of a position. It is wider than the 1e-4 used for a single sweep or a slope, since
// rounding adds up over several legs.
constexpr float kNear = 1e-3f;
// Where the default board's ball centre turns at each wall and lands.
constexpr float kRadius = 0.1f;
// Has to stay above the two values below: objects at file scope in one file are initialised in the
// order they are written.
const ShotBoard kEmpty;
// The path follows the ball's centre, which turns one radius before the wall and likewise lands
// one radius above the bottom.
const float kTopTurn = kEmpty.arena.top - kRadius;
const float kLandY = kEmpty.arena.bottom + kRadius;

void ExpectAt(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, kNear);
    EXPECT_NEAR(got.y, want.y, kNear);
}

// `standing` holds one flag for each piece, by the piece's index: 1 for a piece still there, 0 for
// one that is gone. A board without pieces takes an empty list. The tracer is new for each call,
// so no test depends on an earlier path.
BallPath Trace(const ShotBoard& board, Vec2 direction, const std::vector<uint8_t>& standing,
               PathLimits limits = {}) {
    PathTracer tracer(board, limits);
    BallPath path;
    tracer.Trace(direction, standing, path);
    return path;
}

}  // namespace

TEST(SweepDiscTest, FindsTheFirstTouchOfTheGrownOutline) {
    // The sides lie at -0.5 and 0.5. Met head-on, the disc's centre stops at -0.6, so a start at
    // -2 gives t = 1.4.
    const std::vector<Vec2> square = autoplay::SquareOutline({0, 0}, 1);
    // Right-angled, its long side facing up and to the right.
    const std::vector<Vec2> triangle = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};
    // Height of the disc's centre below the corner when they touch. At x = 0.55 the centre is 0.05
    // to the side of the corner, so the height is the root of 0.01 - 0.0025, about 0.087, and t is
    // about 1.413.
    const float corner = std::sqrt(kRadius * kRadius - 0.05f * 0.05f);
    struct Case {
        const char* name;
        const std::vector<Vec2>* outline;
        Vec2 from, direction;
        float maxT;
        bool touches;
        float t;
        Vec2 normal;
    };
    // The normal points from the outline towards the disc. The long side is the line x + y = 0, so
    // a disc coming straight down touches it when its centre is 0.1 * sqrt(2), about 0.141, above.
    // At x = 0.65 the gap to the side is 0.15, more than the radius, so it misses. A limit of 1.3
    // ends before the touch at 1.4. A disc that overlaps at the start, here 0.05 from the face,
    // reports no touch even when moving inwards.
    const Case cases[] = {
        {"bottom face head-on", &square, {0.2f, -2}, {0, 1}, 10, true, 1.4f, {0, -1}},
        {"left face head-on", &square, {-3, 0.1f}, {1, 0}, 10, true, 2.4f, {-1, 0}},
        {"long side from above",
         &triangle,
         {0, 2},
         {0, -1},
         10,
         true,
         2 - kRadius * std::sqrt(2.0f),
         {std::sqrt(0.5f), std::sqrt(0.5f)}},
        {"grazes the corner",
         &square,
         {0.55f, -2},
         {0, 1},
         10,
         true,
         1.5f - corner,
         {0.5f, -corner / kRadius}},
        {"passes beside", &square, {0.65f, -2}, {0, 1}, 10, false, 0, {}},
        {"moves away", &square, {0, -2}, {0, -1}, 10, false, 0, {}},
        {"beyond maxT", &square, {0.2f, -2}, {0, 1}, 1.3f, false, 0, {}},
        {"already touching", &square, {0, -0.55f}, {0, 1}, 10, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting values that no case expects, so a touch reported without setting its results
        // fails the checks below.
        float t = -1;
        Vec2 normal{9, 9};
        ASSERT_EQ(SweepDisc(c.from, c.direction, kRadius, *c.outline, c.maxT, t, normal), c.touches);
        if (!c.touches) continue;
        EXPECT_NEAR(t, c.t, 1e-4f);
        EXPECT_NEAR(normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(normal.y, c.normal.y, 1e-4f);
    }
}

TEST(PathTracerTest, StraightUpInAnEmptyArenaTurnsAtTheTopAndLands) {
    const BallPath path = Trace(kEmpty, {0, 1}, {});
    ASSERT_EQ(path.events.size(), 1u);
    EXPECT_EQ(path.events[0].kind, PathEvent::Kind::Bounce);
    EXPECT_EQ(path.events[0].piece, PathEvent::kWall);
    ExpectAt(path.events[0].at, {0, kTopTurn});
    EXPECT_TRUE(path.landed);
    ExpectAt(path.end, {0, kLandY});
}

TEST(PathTracerTest, WallsReflectAtTheAngleTheBallCameIn) {
    // Up and to the right at 45 degrees: right wall, top, left wall, then down to land.
    const float side = kEmpty.arena.right - kRadius;
    const float y1 = kEmpty.launch.y + side;
    const float x2 = side - (kTopTurn - y1);
    const float y3 = kTopTurn - (x2 + side);
    const BallPath path = Trace(kEmpty, {1, 1}, {});
    ASSERT_EQ(path.events.size(), 3u);
    ExpectAt(path.events[0].at, {side, y1});
    ExpectAt(path.events[1].at, {x2, kTopTurn});
    ExpectAt(path.events[2].at, {-side, y3});
    for (const PathEvent& e : path.events) EXPECT_EQ(e.piece, PathEvent::kWall);
    EXPECT_TRUE(path.landed);
    ExpectAt(path.end, {-side + (y3 - kLandY), kLandY});
}

TEST(PathTracerTest, BouncesOffAStandingSquareAndPassesAGoneOne) {
    ShotBoard board;
    AddSolid(board, PieceKind::Square, Cell(board, 0, 0), 3);
    // Half a cell down from the square's centre to its lower face, then one radius more for the
    // ball's centre.
    const float faceTurn = Cell(board, 0, 0).y - kCell / 2 - kRadius;

    const BallPath hit = Trace(board, {0, 1}, {1});
    ASSERT_EQ(hit.events.size(), 1u);
    EXPECT_EQ(hit.events[0].kind, PathEvent::Kind::Bounce);
    EXPECT_EQ(hit.events[0].piece, 0);
    ExpectAt(hit.events[0].at, {0, faceTurn});
    EXPECT_TRUE(hit.landed);

    // Same board and direction; only the flag differs, so the ball flies through the square's
    // place up to the top wall.
    const BallPath gone = Trace(board, {0, 1}, {0});
    ASSERT_EQ(gone.events.size(), 1u);
    EXPECT_EQ(gone.events[0].piece, PathEvent::kWall);
    ExpectAt(gone.events[0].at, {0, kTopTurn});
}

TEST(PathTracerTest, PassThroughPiecesAreReportedOnEveryCrossingInOrder) {
    ShotBoard board;
    const int32_t laser = AddTrigger(board, PieceKind::RowLaser, {0, -2.5f});
    // Its trigger is touched by the ball's edge, not its centre.
    const int32_t grazed = AddTrigger(board, PieceKind::ColumnLaser, {0.35f, -1});
    const int32_t extra = AddTrigger(board, PieceKind::ExtraBall, {0, 0.6f});
    AddTrigger(board, PieceKind::CrossLaser, {0.45f, 2});  // out of reach

    const BallPath path = Trace(board, {0, 1}, AllStanding(board));
    // Leaves out the position, so that the whole sequence can be compared at once. The comparison
    // of the two vectors needs the operator.
    struct Seen {
        PathEvent::Kind kind;
        int32_t piece;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (const PathEvent& e : path.events) seen.push_back({e.kind, e.piece});
    using K = PathEvent::Kind;
    // Three passes going up, the top wall, then the same three in reverse on the way down: a piece
    // passed once is still there for the next crossing.
    const std::vector<Seen> expected = {
        {K::Pass, laser}, {K::Pass, grazed}, {K::Pass, extra}, {K::Bounce, PathEvent::kWall},
        {K::Pass, extra}, {K::Pass, grazed}, {K::Pass, laser}};
    EXPECT_EQ(seen, expected);
    // A failed EXPECT does not stop the test, so this guards the access to the first event.
    ASSERT_FALSE(path.events.empty());
    // A pass is placed where the ball first touches the trigger, here at y = -2.9, and not at the
    // piece's centre.
    ExpectAt(path.events[0].at, {0, -2.5f - 0.3f - kRadius});
    EXPECT_TRUE(path.landed);
}

TEST(PathTracerTest, RotatorSendsTheBallUpAndToTheLeft) {
    ShotBoard board;
    AddTrigger(board, PieceKind::Rotator, {0, 0});
    // The ball turns at first touch, 0.4 below the piece's centre, not at the centre itself. From
    // x = 0 it then goes up and left at 45 degrees, so it meets the left wall `side` higher.
    const float edge = -0.3f - kRadius;
    const float side = board.arena.right - kRadius;

    const BallPath path = Trace(board, {0, 1}, AllStanding(board));
    ASSERT_GE(path.events.size(), 2u);
    EXPECT_EQ(path.events[0].kind, PathEvent::Kind::Pass);
    EXPECT_EQ(path.events[0].piece, 0);
    ExpectAt(path.events[0].at, {0, edge});
    EXPECT_EQ(path.events[1].piece, PathEvent::kWall);
    ExpectAt(path.events[1].at, {-side, edge + side});
}

TEST(PathTracerTest, EveryFifthBounceLiftsABallThatFliesTooFlat) {
    // The game's own rule: a ball rising slower than half a unit per second is set to rise
    // at one unit per second, on every fifth contact.
    ShotBoard board;
    // Rises 0.02 for each unit sideways. The test relies on a ballSpeed below about 25; above that
    // the ball would rise faster than half a unit per second and not be lifted.
    const Vec2 flat = Vec2{1, 0.02f}.Normalized();
    // The lift sets the upward speed to 1 and leaves the sideways speed as it was.
    const float lifted = 1 / (board.ballSpeed * flat.x);  // rise over run
    // Six bounces are needed, because the leg after the fifth is measured between the fifth and
    // the sixth.
    const BallPath path = Trace(board, flat, {}, {6, 150});
    ASSERT_EQ(path.events.size(), 6u);
    // Slope of the leg that starts at event `from`, counted from 0, so slope(3) follows the fourth
    // bounce. The absolute value is needed because the ball changes its sideways direction at each
    // wall.
    const auto slope = [&](size_t from) {
        const Vec2 a = path.events[from].at;
        const Vec2 b = path.events[from + 1].at;
        return (b.y - a.y) / std::fabs(b.x - a.x);
    };
    EXPECT_NEAR(slope(3), 0.02f, 1e-4f);   // after the fourth bounce, still as fired
    EXPECT_NEAR(slope(4), lifted, 1e-4f);  // after the fifth
}

TEST(PathTracerTest, LimitsStopThePathBeforeItLands) {
    struct Case {
        const char* name;
        Vec2 direction;
        PathLimits limits;
        size_t events;
        bool landed;
    };
    // Limits are the number of bounces and the length of the path. With two bounces the path ends
    // at the second one, and with none it never leaves the launch point. A length of 5 reaches the
    // top wall but not the ground.
    const Case cases[] = {
        {"no limit reached", {1, 1}, {}, 3, true},
        {"two bounces", {1, 1}, {2, 150}, 2, false},
        {"no bounce allowed", {1, 1}, {0, 150}, 0, false},
        {"shorter than the climb back", {0, 1}, {12, 5}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BallPath path = Trace(kEmpty, c.direction, {}, c.limits);
        EXPECT_EQ(path.events.size(), c.events);
        EXPECT_EQ(path.landed, c.landed);
        // A leg that would exceed the length is not followed part of the way: the end stays at the
        // last event, or at the launch point if there was none.
        if (!c.landed) ExpectAt(path.end, path.events.empty() ? kEmpty.launch : path.events.back().at);
    }
}
