/*
 * Checks the curves behind Evaluate at their ends, at chosen inner points and across the range
 * between. One test sweeps a table of curves for exact, clamped end values, another compares
 * single points with known numbers, and the last scans for overshoot. The tests share no mutable
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace platform {
namespace {

// This list is kept by hand: a curve added to Ease is swept by the end-value test only once it is
// listed here too.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,  Ease::InOutQuart,  Ease::InSine,    Ease::OutSine,
    Ease::InOutSine,    Ease::InExpo,   Ease::OutExpo,   Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,
    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : kAll) {
        const int id = static_cast<int>(ease);
        // The ends are compared exactly, not nearly. The plain exponential formula 2^(10(t - 1))
        // gives about 0.00098 at t = 0, so InExpo passes only if its end is pinned.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << id;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << id;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << id;  // clamped
        EXPECT_EQ(Evaluate(ease, 3.0f), 1.0f) << id;
        // Continuous near both ends: no curve jumps onto its pinned end value. (Circ is
        // the steepest there: its slope is unbounded at one end.)
        EXPECT_NEAR(Evaluate(ease, 0.001f), 0.0f, 0.05f) << id;
        // InCirc nearly uses up the tolerance: 1 - sqrt(1 - 0.999^2) is about 0.9553, which is
        // 0.0447 short of 1.
        EXPECT_NEAR(Evaluate(ease, 0.999f), 1.0f, 0.05f) << id;
    }
}

// Reference values from the published curve tables, worked out by hand.
TEST(Ease, CurvesMatchTheirReferenceValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // In and Out forms mirror each other, In(t) = 1 - Out(1 - t), so InBounce at 0.5 is 1 -
    // 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.29289f},      {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InBack, 0.5f, -0.08770f},
        {Ease::OutBack, 0.5f, 1.08770f},     {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, 0.86603f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, BackAndElasticLeaveTheRangeBetweenTheEnds) {
    float lowestInBack = 0, highestOutBack = 0, highestOutElastic = 0;
    // The loop runs from 0.01 to 0.99 and leaves out the pinned ends, which could not show an
    // overshoot.
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        lowestInBack = std::min(lowestInBack, Evaluate(Ease::InBack, t));
        highestOutBack = std::max(highestOutBack, Evaluate(Ease::OutBack, t));
        highestOutElastic = std::max(highestOutElastic, Evaluate(Ease::OutElastic, t));
        // Bounce is the contrast to the other two: it rebounds but must stay within 0 and 1.
        const float bounce = Evaluate(Ease::OutBounce, t);
        EXPECT_GE(bounce, 0.0f);
        EXPECT_LE(bounce, 1.0f);
    }
    EXPECT_NEAR(lowestInBack, -0.1f, 0.01f);  // the classic 10% undershoot
    EXPECT_NEAR(highestOutBack, 1.1f, 0.01f);
    // Near t = 0.15 the sine term peaks while the decay 2^-1.5 is still about 0.354, giving
    // roughly 1.354.
    EXPECT_GT(highestOutElastic, 1.3f);
}

}  // namespace
}  // namespace platform
