// The whole shipped set, generated in memory: the promises every level keeps, the piece
// introductions and the shape of the curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/foundation/Log.h"
#include "tools/levelgen/BallBudget.h"
#include "tools/levelgen/CurveTable.h"
#include "tools/levelgen/FirstLevels.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelStats.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/Options.h"
#include "tools/levelgen/PieceSchedule.h"

using namespace levelgen;

namespace {

// Generated once for every test of this file.
const std::vector<Level>& Set() {
    static const std::vector<Level> levels = [] {
        std::vector<Level> all;
        for (int n = 1; n <= kLevelCount; ++n) all.push_back(GenerateLevel(n, kDefaultSeed));
        return all;
    }();
    return levels;
}

int CountKeys(const Level& level, const std::vector<int>& keys) {
    int n = 0;
    for (const Row& row : level.rows)
        for (const Cell& cell : row) n += std::find(keys.begin(), keys.end(), cell.key) != keys.end();
    return n;
}

bool RowHolds(const Row& row, bool (*what)(int)) {
    return std::any_of(row.begin(), row.end(), [what](const Cell& c) { return what(c.key); });
}

bool NotEmpty(int key) {
    return key != Key::Empty;
}

}  // namespace

TEST(LevelGenerator, SameSeedSameLevelsOtherSeedOtherLevels) {
    int differing = 0;
    for (int n = kFirstGeneratedLevel; n < kFirstGeneratedLevel + 30; ++n) {
        EXPECT_EQ(LevelText(GenerateLevel(n, kDefaultSeed)), LevelText(Set()[n - 1])) << "level " << n;
        differing += LevelText(GenerateLevel(n, kDefaultSeed + 1)) != LevelText(Set()[n - 1]);
    }
    EXPECT_GE(differing, 28);
    // The hand-drawn levels do not depend on the seed.
    EXPECT_EQ(LevelText(GenerateLevel(3, 99)), LevelText(Set()[2]));
}

TEST(LevelGenerator, EveryLevelKeepsThePromisesOfTheSet) {
    for (const Level& level : Set()) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        ASSERT_GE(level.rows.size(), static_cast<size_t>(kScreenRows));
        // Nothing can reach the bottom on the first turn.
        EXPECT_FALSE(RowHolds(level.rows[0], IsBrick));
        EXPECT_FALSE(RowHolds(level.rows[1], IsBrick));
        // An empty row above the first screen would only delay the level by a turn.
        if (level.rows.size() > static_cast<size_t>(kScreenRows)) {
            EXPECT_TRUE(RowHolds(level.rows.back(), NotEmpty));
        }
        int bricks = 0;
        for (const Row& row : level.rows) {
            for (const Cell& cell : row) {
                bricks += IsBrick(cell.key);
                if (HasNumber(cell.key)) {
                    EXPECT_GE(cell.value, 1) << "key " << cell.key;
                } else {
                    EXPECT_EQ(cell.value, 0) << "key " << cell.key;
                }
            }
        }
        EXPECT_GE(bricks, 1);
        // Enough balls by the turn model, whatever the slack.
        EXPECT_GE(level.startBalls, NeededBalls(level, HitsPerBallFor(level.number)));
        if (level.number >= kFirstGeneratedLevel) {
            EXPECT_GE(CountKeys(level, {Key::PlusBall}), 1);
        }
    }
}

TEST(PieceSchedule, EachPieceFirstAppearsOnItsShowcaseAndStaysInTheGame) {
    for (const PieceRule& rule : PieceRules()) {
        SCOPED_TRACE(std::string(rule.name));
        const std::vector<int> keys = KeysOf(rule.piece);
        int first = 0, later = 0;
        for (const Level& level : Set()) {
            if (CountKeys(level, keys) == 0) continue;
            if (first == 0)
                first = level.number;
            else
                ++later;
        }
        EXPECT_EQ(first, rule.showcaseLevel);
        EXPECT_GE(later, 20) << "a piece shown once and then forgotten teaches nothing";
        if (rule.piece == Piece::PlusBall) continue;

        // The showcase holds plenty of its piece and no other special piece.
        const Level& showcase = Set()[rule.showcaseLevel - 1];
        EXPECT_GE(CountKeys(showcase, keys), std::min(rule.showcaseCount, 3));
        for (const PieceRule& other : PieceRules()) {
            if (other.piece == rule.piece || other.piece == Piece::PlusBall) continue;
            EXPECT_EQ(CountKeys(showcase, KeysOf(other.piece)), 0) << other.name;
        }
    }
}

TEST(Curve, AnchorsAreInOrderAndCoverTheSet) {
    const std::vector<CurvePoint>& anchors = CurveAnchors();
    ASSERT_FALSE(anchors.empty());
    EXPECT_EQ(anchors.front().level, 1);
    EXPECT_GE(anchors.back().level, kLevelCount);
    for (size_t i = 1; i < anchors.size(); ++i) EXPECT_LT(anchors[i - 1].level, anchors[i].level) << i;
    for (const CurvePoint& p : anchors) {
        EXPECT_GE(p.slack, 1.0) << "level " << p.level << ": start balls below the need";
        EXPECT_GE(p.emptyBottom, 2) << "level " << p.level;
    }
}

TEST(Curve, LevelsGrowSlowlyAndBreathersAreEasier) {
    struct Sums {
        double rows = 0, highest = 0, balls = 0;
    };
    auto sums = [](int from, int to) {
        Sums s;
        for (int n = from; n <= to; ++n) {
            const LevelStats stats = StatsOf(Set()[n - 1], HitsPerBallFor(n));
            s.rows += stats.rows;
            s.highest += stats.highest;
            s.balls += stats.startBalls;
        }
        return s;
    };
    const Sums early = sums(6, 55), middle = sums(226, 275), late = sums(451, 500);
    EXPECT_LT(early.rows, middle.rows);
    EXPECT_LT(middle.rows, late.rows);
    EXPECT_LT(early.highest, middle.highest);
    EXPECT_LT(middle.highest, late.highest);
    EXPECT_LT(early.balls, middle.balls);
    EXPECT_LT(middle.balls, late.balls);

    // Slowly: no level starts with more than a handful of balls over its predecessor.
    for (int n = 2; n <= kLevelCount; ++n)
        EXPECT_LE(Set()[n - 1].startBalls, Set()[n - 2].startBalls + 3) << "level " << n;

    // A breather leaves more of its balls spare than the levels around it (the rest of the
    // block's ramp is measured below).
    double breatherShare = 0, otherShare = 0;
    int breathers = 0, others = 0;
    for (int n = kFirstGeneratedLevel; n <= kLevelCount; ++n) {
        const Level& level = Set()[n - 1];
        const double share = static_cast<double>(NeededBalls(level, HitsPerBallFor(n))) / level.startBalls;
        if (IsBreather(n)) {
            breatherShare += share;
            ++breathers;
        } else if (!ShowcaseAt(n)) {
            otherShare += share;
            ++others;
        }
    }
    ASSERT_GE(breathers, 45);
    EXPECT_LT(breatherShare / breathers, 0.95 * otherShare / others);
}

// Within each block of ten: the breather after a boss asks least of every ball, the ninth
// level more than the middle of the block and the boss the most.
TEST(Curve, EveryBlockOfTenRampsUpToItsBoss) {
    // Hits the bricks take per start ball, by place in the block, relative to the block's middle.
    std::vector<double> relative(11, 0);
    int blocks = 0;
    for (int first = 11; first + 9 <= kLevelCount; first += 10) {
        std::vector<double> asked(11, 0);
        bool showcase = false;
        for (int place = 1; place <= 10; ++place) {
            const int n = first + place - 1;
            showcase = showcase || ShowcaseAt(n).has_value();
            const Level& level = Set()[n - 1];
            long long hits = 0;
            for (const Row& row : level.rows)
                for (const Cell& cell : row)
                    if (IsBrick(cell.key)) hits += ShownNumber(cell);
            asked[place] = static_cast<double>(hits) / level.startBalls;
        }
        if (showcase) continue;  // a showcase takes its own ease
        const double middle = (asked[4] + asked[5] + asked[6] + asked[7] + asked[8]) / 5;
        for (int place = 1; place <= 10; ++place) relative[place] += asked[place] / middle;
        ++blocks;
    }
    ASSERT_GE(blocks, 35);
    for (double& r : relative) r /= blocks;
    EXPECT_LT(relative[1], 0.92);
    EXPECT_LT(relative[1], relative[3]);
    EXPECT_LT(relative[3], 1.0);
    EXPECT_GT(relative[9], 1.03);
    EXPECT_GT(relative[10], relative[9] + 0.05);
}

// From level 16 on most levels hold a jackpot: full rows of light squares with a bomb in the
// middle column of each; from level 25 the top one is a cross bomb that ties them all.
TEST(Curve, LaterLevelsHoldAJackpotOfLightSquaresTiedByBombs) {
    int withCluster = 0, tied = 0, levels = 0;
    for (int n = 16; n <= kLevelCount; ++n) {
        if (ShowcaseAt(n)) continue;
        ++levels;
        const Level& level = Set()[n - 1];
        int lowest = -1, top = -1;
        for (size_t r = 0; r < level.rows.size(); ++r) {
            const Row& row = level.rows[r];
            const bool full =
                std::all_of(row.begin(), row.end(), [](const Cell& c) { return IsBrick(c.key); });
            const int middle = row[kColumns / 2].key;
            if (!full || middle < Key::RowBomb || middle > Key::CrossBomb) continue;
            // Every other cell of the row is a square lighter than the bomb.
            bool light = true;
            for (int c = 0; c < kColumns; ++c)
                if (c != kColumns / 2)
                    light = light && row[c].key == Key::Square &&
                            row[c].value < ShownNumber(row[kColumns / 2]) + 1;
            if (!light) continue;
            if (lowest < 0) lowest = static_cast<int>(r);
            top = static_cast<int>(r);
        }
        if (lowest < 0) continue;
        ++withCluster;
        const int tie = level.rows[static_cast<size_t>(top)][kColumns / 2].key;
        if (n >= 25 && top > lowest && tie == Key::CrossBomb) {
            ++tied;
            for (int r = lowest; r < top; ++r)
                EXPECT_EQ(level.rows[static_cast<size_t>(r)][kColumns / 2].key, Key::RowBomb)
                    << "level " << n;
        }
    }
    EXPECT_GT(withCluster, levels / 3);
    EXPECT_GT(tied, 60);
}

// The lowest piece rows of the first screen come down first and are where played levels
// are lost: over the set, their numbers are well under those of the rows just above.
TEST(Curve, TheFirstRowsToComeDownAreTheLightest) {
    double lowest = 0, second = 0, above = 0;
    int lowestCount = 0, secondCount = 0, aboveCount = 0;
    for (int n = kFirstGeneratedLevel; n <= kLevelCount; ++n) {
        const Level& level = Set()[n - 1];
        size_t first = 0;
        while (first < level.rows.size() && !RowHolds(level.rows[first], IsBrick)) ++first;
        for (size_t r = first; r < level.rows.size() && r < first + 4; ++r) {
            for (const Cell& cell : level.rows[r]) {
                if (!IsBrick(cell.key)) continue;
                const double number = ShownNumber(cell);
                if (r == first) {
                    lowest += number;
                    ++lowestCount;
                } else if (r == first + 1) {
                    second += number;
                    ++secondCount;
                } else {
                    above += number;
                    ++aboveCount;
                }
            }
        }
    }
    ASSERT_GT(lowestCount, 0);
    ASSERT_GT(secondCount, 0);
    ASSERT_GT(aboveCount, 0);
    const double aboveMean = above / aboveCount;
    EXPECT_LT(lowest / lowestCount, 0.7 * aboveMean);
    EXPECT_LT(second / secondCount, 0.9 * aboveMean);
}

TEST(FirstLevels, AllThreeStarsAreWithinReach) {
    for (int n = 1; n < kFirstGeneratedLevel; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const Level& level = Set()[n - 1];
        const LevelStats stats = StatsOf(level, HitsPerBallFor(n));
        EXPECT_EQ(stats.maxScore, MaxScoreFor(n, 0));
        // Three stars by volleys of `chain` pieces: there must be that many squares one or two
        // hits break, and a ball for each.
        ASSERT_GE(stats.chainForThreeStars, 1);
        EXPECT_LE(stats.chainForThreeStars, level.startBalls);
        int easy = 0;
        for (const Row& row : level.rows)
            for (const Cell& cell : row) easy += IsBrick(cell.key) && ShownNumber(cell) <= 2;
        EXPECT_GE(easy, stats.chainForThreeStars);
    }
    // Level 1 is the tutorial: a handful of squares on one screen.
    EXPECT_EQ(Set()[0].rows.size(), static_cast<size_t>(kScreenRows));
    EXPECT_LE(StatsOf(Set()[0], 3.5).bricks, 6);
}

TEST(FirstLevels, ADrawingWithABadRowIsRefusedWithOneLine) {
    platform::LogCapture log;
    EXPECT_FALSE(ParseDrawing(9, {". . . . . . . . .", ". . 3 . x . . . ."}, 3));
    EXPECT_FALSE(ParseDrawing(9, {". . . . . . . ."}, 3));  // eight cells
    EXPECT_EQ(log.ErrorCount(), 2);
    const std::optional<Level> good = ParseDrawing(9, {"+ . . . . . . . 4", ". . . . . . . . ."}, 3);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->rows[1][0].key, Key::PlusBall);  // the first line is the top row
    EXPECT_EQ(good->rows[1][8].value, 4);
}
