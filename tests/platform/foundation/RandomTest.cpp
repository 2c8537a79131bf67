/*
 * Checks that random numbers are repeatable from a seed, stay within their ranges and follow
 * directly from the standard mt19937 engine. Integer ranges exclude their upper end, while float
 * ranges may reach it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/foundation/Random.h"

namespace platform {
namespace {

TEST(Random, SameSeedGivesSameSequence) {
    Random a(42), b(42), other(43);
    int differences = 0;
    for (int i = 0; i < 500; ++i) {
        const int ia = a.NextInt(0, 1000);
        EXPECT_EQ(ia, b.NextInt(0, 1000));
        EXPECT_EQ(a.NextFloat(-3.0f, 3.0f), b.NextFloat(-3.0f, 3.0f));
        differences += ia != other.NextInt(0, 1000);
        // The result is dropped, but the draw keeps this generator in step with the other two, so
        // only the seed differs.
        other.NextFloat(-3.0f, 3.0f);
    }
    // Two unrelated draws from 1000 values agree about once in 1000, so nearly all 500 should
    // differ and 400 leaves a wide margin.
    EXPECT_GT(differences, 400);
}

// The standard fixes the first output of mt19937 seeded with 5489 as 3499211612, so these
// hold on every standard library; a library distribution would not.
TEST(Random, ResultsFollowFromTheStandardEngineAlone) {
    Random r(5489);
    EXPECT_EQ(r.NextInt(0, 10), 2);  // 3499211612 % 10, no redraw needed
    // Seeding again restarts the sequence, so the float below comes from the same first output as
    // the integer above.
    r.SetSeed(5489);
    EXPECT_EQ(r.NextValue(), static_cast<float>(3499211612.0 / 4294967295.0));
}

TEST(Random, IntRangeNeverReturnsItsUpperEnd) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        const int v = r.NextInt(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    for (int i = 0; i < 1000; ++i) {
        // This range spans 4294967295 values, more than an int can count, so computing its width
        // in int would overflow.
        const int wide = r.NextInt(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        EXPECT_EQ(r.NextInt(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    }
}

TEST(Random, EmptyRangesReturnTheirMinimum) {
    struct Case {
        int min, max;
    };
    Random r(1);
    // A reversed range counts as empty: the first argument comes back even when it is the larger
    // one.
    for (Case c : {Case{5, 5}, Case{5, 2}, Case{INT_MAX, INT_MIN}}) {
        EXPECT_EQ(r.NextInt(c.min, c.max), c.min) << c.min << ".." << c.max;
    }
    EXPECT_EQ(r.NextFloat(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.NextFloat(3.0f, 1.0f), 3.0f);
}

TEST(Random, FloatsReachBothEndsOfTheirRange) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    // The divisor is 4294967295, the largest 32-bit output, so that output maps to exactly 1.
    EXPECT_EQ(Random::UnitFromBits(0xffffffffu), 1.0f);
    EXPECT_NEAR(Random::UnitFromBits(0x80000000u), 0.5f, 1e-6f);

    Random r(99);
    float low = 1, high = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = r.NextFloat(-2.0f, 4.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 4.0f);
        const float unit = r.NextValue();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        low = std::min(low, unit);
        high = std::max(high, unit);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

TEST(Random, ProcessWideGeneratorIsSeedable) {
    Random::Seed(1234);
    Random same(1234);
    for (int i = 0; i < 50; ++i) {
        // The draws must come in the same order on both sides, since each one advances its
        // generator.
        EXPECT_EQ(Random::Range(0, 100), same.NextInt(0, 100));
        EXPECT_EQ(Random::Range(0.0f, 1.0f), same.NextFloat(0.0f, 1.0f));
        EXPECT_EQ(Random::Value(), same.NextValue());
    }
}

}  // namespace
}  // namespace platform
