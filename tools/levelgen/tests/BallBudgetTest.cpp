#include <gtest/gtest.h>

#include "tools/levelgen/BallBudget.h"

using namespace levelgen;

namespace {

// Five rows, squares of the given total number in row 2 and row 4.
Level Board(int row2, int row4) {
    Level level;
    level.rows.resize(5);
    level.rows[2][4] = {Key::Square, row2};
    level.rows[4][0] = {Key::Square, row4};
    return level;
}

}  // namespace

TEST(BallBudget, NeedsTheFewestBallsThatMeetEveryDeadline) {
    // At 3.5 hits a ball: row 2 needs 14 hits in 2 volleys (2 balls), rows 2 and 4 need 35
    // in 4 volleys (2.5 balls, so 3).
    const Level level = Board(14, 21);
    EXPECT_EQ(NeededBalls(level, 3.5), 3);
    EXPECT_TRUE(MeetsDeadlines(level, 3, 3.5));
    EXPECT_FALSE(MeetsDeadlines(level, 2, 3.5));
    // Row 2 alone can be the tight one.
    EXPECT_EQ(NeededBalls(Board(29, 0), 3.5), 5);
}

TEST(BallBudget, PickupsAndDoubledSquaresMoveTheNeed) {
    Level withPickup = Board(14, 21);
    withPickup.rows[1][4] = {Key::PlusBall, 0};  // taken in volley 1, a ball more from volley 2
    EXPECT_EQ(NeededBalls(withPickup, 3.5), 2);

    Level doubled = Board(7, 21);
    doubled.rows[2][4].key = Key::DoubledSquare;  // shows 14
    EXPECT_EQ(NeededBalls(doubled, 3.5), 3);
}

TEST(BallBudget, ABrickOnTheBottomRowHasOneVolley) {
    Level level;
    level.rows.resize(3);
    level.rows[0][0] = {Key::Square, 8};
    EXPECT_EQ(NeededBalls(level, 2.0), 4);
    EXPECT_EQ(NeededBalls(Level{.number = 1, .rows = std::vector<Row>(9), .startBalls = 0}, 3.5), 1);
}

TEST(BallBudget, StartBallsRoundTheSlackUp) {
    const Level level = Board(14, 21);  // needs 3
    EXPECT_EQ(StartBallsFor(level, 3.5, 1.2), 4);
    EXPECT_EQ(StartBallsFor(level, 3.5, 1.0), 3);
    EXPECT_EQ(StartBallsFor(level, 3.5, 0.5), 3);  // never fewer than the need
}
