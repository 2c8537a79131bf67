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
using autoplay::VolleyOutcome;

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

// A person's hand: the shot the bot would fire, off by a Gaussian error of the spread asked
// for, the same error for the same seed.
TEST(ShotChooserTest, AimNoiseMissesByTheSpreadAndKeepsToTheSeed) {
    ShotBoard board;
    board.balls = 6;
    AddSolid(board, PieceKind::Square, Cell(board, -2, 1), 4);
    AddSolid(board, PieceKind::Triangle, Cell(board, 1, 2), 9);
    AddSolid(board, PieceKind::RowBomb, Cell(board, 3, 3), 2);
    ChooserSettings human;
    const float sigma = 3 * std::numbers::pi_v<float> / 180;
    human.aimNoise = sigma;

    double sum = 0, squares = 0;
    int samples = 0, changed = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        const Shot eye = ShotChooser(seed).Choose(board);
        const Shot hand = ShotChooser(seed, human).Choose(board);
        EXPECT_EQ(ShotChooser(seed, human).Choose(board).direction, hand.direction);
        const AngleRange range = ShotChooser::AllowedAngles(board, human.margin);
        const float aimed = std::atan2(eye.direction.y, eye.direction.x);
        const float fired = std::atan2(hand.direction.y, hand.direction.x);
        EXPECT_GE(fired, range.low - kSlack);
        EXPECT_LE(fired, range.high + kSlack);
        changed += fired != aimed;
        if (fired <= range.low + kSlack || fired >= range.high - kSlack) continue;  // held at a wall
        sum += fired - aimed;
        squares += (fired - aimed) * (fired - aimed);
        ++samples;
    }
    ASSERT_GT(samples, 300);
    EXPECT_GT(changed, 390);
    const double mean = sum / samples;
    const double spread = std::sqrt(squares / samples - mean * mean);
    EXPECT_LT(std::fabs(mean), 0.1 * sigma);
    EXPECT_NEAR(spread, sigma, 0.12 * sigma);
}

// A pick among the k best: different seeds fire different directions, each of them still
// one that saves the level.
TEST(ShotChooserTest, TopKPicksAmongTheBestDirections) {
    ShotBoard board;
    board.balls = 4;
    const int32_t low = AddSolid(board, PieceKind::Square, Cell(board, 2, 0), 3);
    for (int c = -4; c <= 0; ++c) AddSolid(board, PieceKind::Square, Cell(board, c, 3), 5);
    ChooserSettings human;
    human.topK = 3;

    std::vector<float> strong, picked;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const Shot best = ShotChooser(seed).Choose(board);
        const Shot pick = ShotChooser(seed, human).Choose(board);
        strong.push_back(std::atan2(best.direction.y, best.direction.x));
        picked.push_back(std::atan2(pick.direction.y, pick.direction.x));
        VolleyModel model(board, human);
        EXPECT_TRUE(model.Play(pick.direction).broken[low]) << "seed " << seed;
    }
    // Fired exactly where the strong bot would be rare; across seeds the picks differ more.
    int sameAsStrong = 0;
    for (size_t i = 0; i < picked.size(); ++i) sameAsStrong += picked[i] == strong[i];
    EXPECT_LT(sameAsStrong, 30);
    const auto spread = [](std::vector<float> angles) {
        std::sort(angles.begin(), angles.end());
        return angles.back() - angles.front();
    };
    EXPECT_GE(spread(picked), spread(strong));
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

TEST(ShotChooserTest, PlaysForPointsOnlyWhenNothingThreatensTheBottom) {
    // A heavy brick low on one side, and on the other, four rows up, a row bomb among
    // squares it alone can break: nine pieces in one volley, 450 points. With the brick in
    // the second row the points do not count, and the bot fires exactly as one that never
    // weighs them; from the third row up it brings the row down.
    for (int32_t lowRow : {0, 1, 2, 3}) {
        SCOPED_TRACE(lowRow);
        ShotBoard board;
        board.balls = 3;
        AddSolid(board, PieceKind::Square, Cell(board, -3, lowRow), 40);
        const int32_t bomb = AddSolid(board, PieceKind::RowBomb, Cell(board, 3, 4), 1);
        for (int c = -4; c <= 4; ++c)
            if (c != 3) AddSolid(board, PieceKind::Square, Cell(board, c, 4), 6);

        for (uint32_t seed : {1u, 7u, 23u}) {
            SCOPED_TRACE(seed);
            ShotChooser chooser(seed);
            const Shot shot = chooser.Choose(board);
            ChooserSettings blind;
            blind.pointsWeight = 0;
            const Shot blindShot = ShotChooser(seed, blind).Choose(board);
            VolleyModel model(board, chooser.Settings());
            const bool blasted = model.Play(shot.direction).broken[bomb] != 0;
            EXPECT_EQ(shot.points, model.Points());
            if (lowRow < chooser.Settings().safeRows) {
                EXPECT_EQ(shot.direction.x, blindShot.direction.x);
                EXPECT_EQ(shot.direction.y, blindShot.direction.y);
            } else {
                EXPECT_TRUE(blasted);
                EXPECT_GE(shot.points, 450);
            }
        }
    }
}

TEST(ShotChooserTest, CandidatesStartWithTheShotAndAreDistinctPeaks) {
    // Two far-apart targets: a bomb row on the left, a low brick on the right.
    ShotBoard board;
    board.balls = 6;
    AddSolid(board, PieceKind::Square, Cell(board, 3, 1), 4);
    AddSolid(board, PieceKind::RowBomb, Cell(board, -3, 3), 2);
    for (int c = -4; c <= 0; ++c) AddSolid(board, PieceKind::Square, Cell(board, c, 3), 5);
    AddSolid(board, PieceKind::Triangle, Cell(board, 0, 5), 9);

    for (uint32_t seed : {1u, 99u}) {
        SCOPED_TRACE(seed);
        // Asking for as many candidates as the refinement looks at anyway changes nothing.
        const Shot alone = ShotChooser(seed).Choose(board);
        std::vector<Shot> candidates;
        const int want = ChooserSettings{}.refineBest;
        const Shot shot = ShotChooser(seed).Choose(board, &candidates, want);
        EXPECT_EQ(shot.direction, alone.direction);
        ASSERT_GE(candidates.size(), 2u);
        EXPECT_LE(candidates.size(), static_cast<size_t>(want));
        EXPECT_EQ(candidates.front().direction, shot.direction);
        EXPECT_EQ(candidates.front().score, shot.score);
        for (size_t i = 0; i < candidates.size(); ++i)
            for (size_t j = i + 1; j < candidates.size(); ++j)
                EXPECT_NE(candidates[i].direction, candidates[j].direction) << i << " " << j;
        // More candidates than that: more peaks are looked at.
        std::vector<Shot> more;
        ShotChooser(seed).Choose(board, &more, 8);
        EXPECT_GE(more.size(), candidates.size());
        EXPECT_LE(more.size(), 8u);
    }
}
