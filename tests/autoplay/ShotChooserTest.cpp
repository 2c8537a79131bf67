/*
 * Runs the shot chooser on small hand-made boards and judges a shot by what it does rather than by
 * a fixed expected angle. The chosen direction goes through a path tracer and a volley model built
 * on the same board, so a good score alone does not pass. Other checks compare choosers with equal
 * seeds, and walk across the allowed angles turning each into a press point. The index returned
 * when a piece is added is also its index in the path events and in the volley's outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "ShotBoards.h"
#include "autoplay/BallPath.h"
#include "autoplay/ShotChooser.h"

using namespace autoplay_test;
using autoplay::AngleRange;
using autoplay::BallPath;
using autoplay::ChooserSettings;
using autoplay::PathEvent;
using autoplay::PathTracer;
using autoplay::Shot;
using autoplay::ShotChooser;
using autoplay::VolleyModel;

namespace {

constexpr float kSlack = 1e-4f;

// For two unit vectors this is the sine of the angle between them: near 0 when they are parallel,
// but also when they are opposite.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

TEST(ShotChooserTest, BreaksTheBrickInTheBottomRow) {
    // One brick in the bottom row that the next advance would take to the loss line, and
    // on the other side a bomb whose blast would break a whole row higher up: more bricks,
    // but they can wait a turn.
    for (int column : {0, -3, 3}) {
        SCOPED_TRACE(column);
        ShotBoard board;
        board.balls = 3;
        const int32_t low = AddSolid(board, PieceKind::Square, Cell(board, column, 0), 3);
        // Keeps the bomb away from the brick: for columns 0 and -3 it stands at column 3, for
        // column 3 at column -3.
        const int side = column > 0 ? -1 : 1;
        AddSolid(board, PieceKind::RowBomb, Cell(board, 3 * side, 2), 1);
        // Eight bricks of 6 fill the rest of the bomb's row, so its blast is worth 48 hits against
        // the 3 of the low brick.
        for (int c = -4; c <= 4; ++c)
            if (c != 3 * side) AddSolid(board, PieceKind::Square, Cell(board, c, 2), 6);

        ShotChooser chooser(7);
        const Shot shot = chooser.Choose(board);
        EXPECT_NEAR(shot.direction.Length(), 1, 1e-5f);
        EXPECT_GT(shot.hits, 0);

        // The ball's path meets the brick, and the volley breaks it.
        PathTracer tracer(board);
        BallPath path;
        // Traced with all pieces standing, so this is the path of a ball before the volley has
        // broken anything.
        tracer.Trace(shot.direction, AllStanding(board), path);
        const bool meets = std::any_of(path.events.begin(), path.events.end(),
                                       [&](const PathEvent& e) { return e.piece == low; });
        EXPECT_TRUE(meets);
        VolleyModel model(board, chooser.Settings());
        EXPECT_TRUE(model.Play(shot.direction).broken[low]);
    }
}

TEST(ShotChooserTest, SameSeedSameShot) {
    ShotBoard board;
    board.balls = 6;
    AddSolid(board, PieceKind::Square, Cell(board, -2, 1), 4);
    AddSolid(board, PieceKind::Triangle, Cell(board, 1, 2), 9);
    AddSolid(board, PieceKind::RowBomb, Cell(board, 3, 3), 2);
    AddTrigger(board, PieceKind::ExtraBall, Cell(board, 0, 2));
    AddTrigger(board, PieceKind::ColumnLaser, Cell(board, -1, 4));

    for (uint32_t seed : {1u, 99u}) {
        SCOPED_TRACE(seed);
        // A new chooser for each shot, so neither result can depend on an earlier choice; the
        // comparisons are exact, with no tolerance.
        const Shot a = ShotChooser(seed).Choose(board);
        const Shot b = ShotChooser(seed).Choose(board);
        EXPECT_EQ(a.direction, b.direction);
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.hits, b.hits);
    }
}

TEST(ShotChooserTest, PressesStayInsideTheTouchAreaAndAboveTheAimFloor) {
    const float margin = ChooserSettings{}.margin;
    for (float launchX : {0.0f, -4.6f, 4.6f}) {
        SCOPED_TRACE(launchX);
        ShotBoard board;
        board.launch.x = launchX;
        const AngleRange range = ShotChooser::AllowedAngles(board, margin);
        // Angles are measured from straight right, so a range strictly between 0 and pi keeps the
        // aims pointing upwards; low is the flattest aim to the right, high the flattest to the
        // left.
        ASSERT_GT(range.low, 0);
        ASSERT_LT(range.low, range.high);
        ASSERT_LT(range.high, std::numbers::pi_v<float>);

        for (float share : {0.0f, 0.01f, 0.25f, 0.5f, 0.75f, 0.99f, 1.0f}) {
            SCOPED_TRACE(share);
            const float angle = range.low + share * (range.high - range.low);
            const Vec2 direction{std::cos(angle), std::sin(angle)};
            const Vec2 press = ShotChooser::PressPoint(board, direction, margin);
            EXPECT_GE(press.x, board.arena.left + margin - kSlack);
            EXPECT_LE(press.x, board.arena.right - margin + kSlack);
            EXPECT_LE(press.y, board.arena.top - margin + kSlack);
            EXPECT_GE(press.y, board.aimFloor + margin - kSlack);
            // Aims along the direction from the launch point, and as far out as it can.
            const Vec2 arm = press - board.launch;
            EXPECT_NEAR(Cross(arm.Normalized(), direction), 0, 1e-5f);
            // Rules out the opposite direction, which the cross product cannot tell from the right
            // one.
            EXPECT_GT(Vec2::Dot(arm, direction), 0);
            // Pressing as far out as possible means ending on the left, right or top edge. The
            // floor needs no entry, because the flattest aims meet it at a wall.
            const bool onEdge = std::fabs(press.x - (board.arena.left + margin)) < kSlack ||
                                std::fabs(press.x - (board.arena.right - margin)) < kSlack ||
                                std::fabs(press.y - (board.arena.top - margin)) < kSlack;
            EXPECT_TRUE(onEdge) << press.x << ", " << press.y;
        }
        // The flattest aims reach right down to the floor, by the walls.
        const Vec2 right = ShotChooser::PressPoint(board, {std::cos(range.low), std::sin(range.low)}, margin);
        const Vec2 left =
            ShotChooser::PressPoint(board, {std::cos(range.high), std::sin(range.high)}, margin);
        EXPECT_NEAR(right.y, board.aimFloor + margin, 1e-3f);
        EXPECT_NEAR(left.y, board.aimFloor + margin, 1e-3f);
    }
}
