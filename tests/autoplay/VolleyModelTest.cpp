#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShotBoards.h"
#include "autoplay/ShotChooser.h"

using namespace autoplay_test;
using autoplay::ChooserSettings;
using autoplay::VolleyModel;
using autoplay::VolleyOutcome;

TEST(VolleyModelTest, BrokenBombBlastsItsRowColumnOrArea) {
    struct Case {
        PieceKind bomb;
        std::vector<uint8_t> broken;  // bomb, row mate, its column, above, diagonal, far
    };
    // Each list follows the order of the AddSolid calls below. The row bomb takes the column bomb
    // at column -3, which takes the square two rows above it: 1 + 5 + 4 = 10 hits. The area bomb
    // reaches the diagonal neighbour but not the square two rows up: 1 + 2 = 3.
    const Case cases[] = {
        {PieceKind::RowBomb, {1, 1, 1, 0, 0, 0}},  // the row mate is a column bomb: a chain
        {PieceKind::ColumnBomb, {1, 0, 0, 1, 0, 0}},
        {PieceKind::CrossBomb, {1, 1, 1, 1, 0, 0}},
        {PieceKind::AreaBomb, {1, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bomb));
        ShotBoard board;
        AddSolid(board, c.bomb, Cell(board, 0, 1), 1);  // straight above the launch point
        AddSolid(board, PieceKind::ColumnBomb, Cell(board, -3, 1), 5);
        AddSolid(board, PieceKind::Square, Cell(board, -3, 3), 4);
        AddSolid(board, PieceKind::Square, Cell(board, 0, 3), 6);
        AddSolid(board, PieceKind::Square, Cell(board, 1, 2), 2);
        AddSolid(board, PieceKind::Square, Cell(board, 3, 3), 9);

        VolleyModel model(board, ChooserSettings{});
        const VolleyOutcome& outcome = model.Play({0, 1});
        EXPECT_EQ(outcome.broken, c.broken);
        int32_t hits = 0;
        for (size_t i = 0; i < board.pieces.size(); ++i) {
            // A blast takes what was left, no more.
            EXPECT_EQ(outcome.damage[i], c.broken[i] ? board.pieces[i].hits : 0) << "piece " << i;
            hits += outcome.damage[i];
        }
        EXPECT_EQ(model.Hits(), hits);
    }
}

TEST(VolleyModelTest, NoPieceTakesMoreHitsThanItsNumber) {
    // Twenty balls in groups of five: every pass of the laser and every bounce off the
    // brick above it would give five hits.
    ShotBoard board;
    board.balls = 20;
    ChooserSettings settings;
    settings.ballGroups = 4;
    // The laser lies in the bottom row straight above the launch point, so balls shot upwards
    // cross it before they reach the brick.
    AddTrigger(board, PieceKind::RowLaser, Cell(board, 0, 0));
    const int32_t rowBrick = AddSolid(board, PieceKind::Square, Cell(board, 3, 0), 4);
    const int32_t reward = AddSolid(board, PieceKind::RewardSquare, Cell(board, -3, 0), 2);
    const int32_t extra = AddTrigger(board, PieceKind::ExtraBall, Cell(board, 0, 1));
    const int32_t above = AddSolid(board, PieceKind::Square, Cell(board, 0, 2), 7);
    const int32_t aside = AddSolid(board, PieceKind::Square, Cell(board, 2, 4), 3);

    VolleyModel model(board, settings);
    const VolleyOutcome& outcome = model.Play({0, 1});
    // Five hits from one group meet a 4 and a 2, and the surplus is dropped. The 7 above takes 5
    // from one group and has room for just 2 from the next.
    EXPECT_EQ(outcome.damage[rowBrick], 4);
    EXPECT_EQ(outcome.damage[reward], 2);
    EXPECT_EQ(outcome.damage[above], 7);
    // Neither in the laser's row nor in the balls' column, so it must stay untouched.
    EXPECT_EQ(outcome.damage[aside], 0);
    EXPECT_TRUE(outcome.broken[rowBrick] && outcome.broken[reward] && outcome.broken[above]);
    EXPECT_FALSE(outcome.broken[aside]);
    EXPECT_TRUE(outcome.extraBall);
    EXPECT_FALSE(outcome.broken[extra]);  // collected, not broken
    // The laser and the extra ball are passed through and add nothing to the total of 13.
    EXPECT_EQ(model.Hits(), 4 + 2 + 7);
}

TEST(VolleyModelTest, LeavingABrickInTheBottomRowOutweighsAnyOtherDamage) {
    ShotBoard board;
    const int32_t low = AddSolid(board, PieceKind::Square, Cell(board, 0, 0), 1);
    const int32_t bomb = AddSolid(board, PieceKind::RowBomb, Cell(board, 3, 1), 1);
    for (int c = -4; c <= 4; ++c)
        if (c != 3) AddSolid(board, PieceKind::Square, Cell(board, c, 1), 6);
    // At the middle of a piece's bottom face.
    const auto towards = [&](int32_t piece) {
        // The vector goes to Play as it is, without being normalised.
        return board.pieces[piece].centre - Vec2{0, kCell / 2} - board.launch;
    };

    VolleyModel model(board, ChooserSettings{});
    const VolleyOutcome& saved = model.Play(towards(low));
    ASSERT_TRUE(saved.broken[low]);
    // Copied now, because the second Play makes the model answer for the other volley.
    const float savedScore = model.Score();
    const int32_t savedHits = model.Hits();

    const VolleyOutcome& blasted = model.Play(towards(bomb));
    ASSERT_FALSE(blasted.broken[low]);
    // Nine of the ten pieces: the bomb's 1 and eight times 6 make 49 hits, and still the score
    // must be lower.
    ASSERT_EQ(std::count(blasted.broken.begin(), blasted.broken.end(), 1), 9);  // the whole row above
    EXPECT_GT(model.Hits(), savedHits);
    EXPECT_LT(model.Score(), savedScore);
}

TEST(VolleyModelTest, PointsAreTheGamesAndCountOnlyWhenTheBottomRowsAreClear) {
    // A row bomb straight above the launch point with four squares and a reward square in its
    // row: the blast breaks all six, but the reward square scores nothing, so the volley's
    // five bricks make 10 + 20 + 30 + 40 + 50 points. A brick far off to the side, in the
    // row given, decides whether the board lets the bot play for them.
    struct Case {
        int32_t sideRow;
        bool forPoints;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{4, true}}) {
        SCOPED_TRACE(c.sideRow);
        ShotBoard board;
        AddSolid(board, PieceKind::RowBomb, Cell(board, 0, 5), 1);
        for (int column : {-2, -1, 1, 2}) AddSolid(board, PieceKind::Square, Cell(board, column, 5), 7);
        AddSolid(board, PieceKind::RewardSquare, Cell(board, 3, 5), 2);
        const int32_t side = AddSolid(board, PieceKind::Square, Cell(board, -4, c.sideRow), 9);

        VolleyModel model(board, ChooserSettings{});
        const VolleyOutcome& outcome = model.Play({0, 1});
        ASSERT_EQ(std::count(outcome.broken.begin(), outcome.broken.end(), 1), 6);
        ASSERT_FALSE(outcome.broken[side]);
        EXPECT_EQ(model.Points(), 150);
        EXPECT_EQ(model.PlaysForPoints(), c.forPoints);
        EXPECT_FLOAT_EQ(model.PointsScore(), c.forPoints ? ChooserSettings{}.pointsWeight * 15 : 0);
        EXPECT_FLOAT_EQ(model.Score(), model.SafetyScore() + model.PointsScore());
    }
}
