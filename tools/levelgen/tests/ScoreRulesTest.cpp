/*
 * Holds the score rules to worked numbers: the maximum score by level and non-zero keys, the
 * second star taken from it, and the volley length that reaches three stars. A volley of n pieces
 * scores 10 + 20 + ... + 10n, which the expected chains are built on.
 */
#include <gtest/gtest.h>

#include "tools/levelgen/LevelStats.h"

using namespace levelgen;

TEST(ScoreRules, MaxScoreFollowsTheGame) {
    struct Case {
        int level, nonZeroKeys, maxScore;
    };
    const Case cases[] = {
        {0, 40, 0}, {1, 40, 30},  {2, 0, 60},   {3, 5, 270},  {4, 99, 550},      {5, 1, 780},
        {6, 0, 30}, {6, 10, 280}, {6, 11, 360}, {6, 13, 450}, {200, 101, 14310},  // x = 52.5, n = 53
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaxScoreFor(c.level, c.nonZeroKeys), c.maxScore)
            << "level " << c.level << ", " << c.nonZeroKeys;
    // Seven tenths of the maximum: 0.7 * 270 = 189.
    EXPECT_EQ(SecondStarFor(270), 189);
    EXPECT_EQ(SecondStarFor(780), 546);
}

TEST(ScoreRules, ChainForThreeStarsIsTheShortestVolleyThatGetsThere) {
    struct Case {
        int bricks, maxScore, chain;
    };
    // A chain of 0 means that no volley length reaches the score.
    const Case cases[] = {
        {3, 30, 1},      // three volleys of one: 10 + 10 + 10
        {5, 60, 2},      // ones give 50; twos give 30 + 30 + 10
        {24, 270, 2},    // twelve volleys of two: 360
        {22, 1050, 10},  // 550 + 550 + 30 = 1130; volleys of nine give 450 + 450 + 100 = 1000
        {4, 1000, 0},    // all four at once are only 100
        {0, 30, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChainForThreeStars(c.bricks, c.maxScore), c.chain) << c.bricks << " bricks, " << c.maxScore;
    EXPECT_EQ(VolleyScore(4), 100);
}
