/*
 * Feeds TweenRunner hand-made time steps and checks what its value callbacks, completion callbacks
 * and handles report. Each test builds its own runner, starts tweens with To and chained setters,
 * then calls Update and inspects the captured locals. Much of the weight is on changes made while
 * Update is running, such as kills and new tweens, and on handles that outlast their tween or
 * runner. The callbacks capture by reference, so the captured locals must live until the last
 * Update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/tween/TweenRunner.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Time advances only through dt, so results do not depend on how fast the test machine runs.
void Step(TweenRunner& runner, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) runner.Update(dt);
}

TEST(TweenRunner, EveryKindLandsExactlyOnItsEndValue) {
    TweenRunner runner;
    std::vector<float> floats;
    Vec2 v2;
    Vec3 v3;
    std::vector<int> ints;
    // Odd values and a duration that frames do not divide, so sums of steps would miss.
    runner.To(0.1f, 0.7f, 0.31f, [&](float v) { floats.push_back(v); }).SetEase(Ease::InOutSine);
    // OutElastic swings past its target on the way, so the last call has to write the end value
    // itself.
    runner.To(Vec2{-1.3f, 2.2f}, Vec2{7.9f, -0.3f}, 0.29f, [&](Vec2 v) { v2 = v; }).SetEase(Ease::OutElastic);
    runner.To(Vec3{1, 1, 1}, Vec3{2.1f, 0.7f, 3.3f}, 0.3f, [&](Vec3 v) { v3 = v; }).SetEase(Ease::InOutBack);
    // Linear never turns back, which the ordering check on ints below relies on; a curve that
    // overshoots would break it.
    runner.To(3, 250, 0.5f, [&](int v) { ints.push_back(v); }).SetEase(Ease::Linear);
    // Sixty frames are about one second, twice the longest duration here, so all four tweens have
    // finished.
    Step(runner, 60);

    ASSERT_FALSE(floats.empty());
    EXPECT_EQ(floats.back(), 0.7f);
    EXPECT_EQ(floats.size(), 19u);  // 0.31 s at 60 per second: the 19th frame reaches the end
    // The first call comes after a frame of time has been added, so the start value is not
    // reported.
    EXPECT_GT(floats.front(), 0.1f);
    EXPECT_EQ(v2, (Vec2{7.9f, -0.3f}));
    EXPECT_EQ(v3, (Vec3{2.1f, 0.7f, 3.3f}));
    ASSERT_FALSE(ints.empty());
    EXPECT_EQ(ints.back(), 250);
    for (size_t i = 1; i < ints.size(); ++i) EXPECT_GE(ints[i], ints[i - 1]);
    EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST(TweenRunner, NothingMovesUntilTheDelayHasPassed) {
    TweenRunner runner;
    std::vector<float> values;
    runner.To(10.0f, 20.0f, 1.0f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear).SetDelay(0.5f);
    // During the delay the callback is not called at all, not even with the start value.
    runner.Update(0.4f);
    EXPECT_TRUE(values.empty());
    runner.Update(0.2f);  // 0.1 s into the tween
    ASSERT_EQ(values.size(), 1u);
    // Time left over from the delay counts: 0.4 + 0.2 - 0.5 = 0.1 s into a 1 s tween, so 10 + 10 *
    // 0.1 = 11.
    EXPECT_NEAR(values[0], 11.0f, 1e-4f);
    runner.Update(0.9f);
    EXPECT_EQ(values.back(), 20.0f);
}

TEST(TweenRunner, InBackDipsBelowItsStart) {
    TweenRunner runner;
    float lowest = 0, last = -1;
    runner
        .To(0.0f, 1.0f, 1.0f,
            [&](float v) {
                lowest = std::min(lowest, v);
                last = v;
            })
        .SetEase(Ease::InBack);
    // Ten steps of 0.1 add up to the duration only up to float rounding; the eleventh makes sure
    // the end is passed.
    Step(runner, 11, 0.1f);
    EXPECT_LT(lowest, -0.05f);
    EXPECT_EQ(last, 1.0f);
}

TEST(TweenRunner, CompletionRunsOnceAfterTheEndValue) {
    TweenRunner runner;
    int completions = 0;
    float valueAtCompletion = 0, value = 0;
    TweenHandle handle = runner.To(0.0f, 5.0f, 0.1f, [&](float v) { value = v; }).OnComplete([&] {
        ++completions;
        // Copying the value here proves the order: the end value must have been set before
        // completion runs.
        valueAtCompletion = value;
    });
    // A zero-length tween completes on its first Update.
    int instant = 0;
    runner.To(1, 2, 0.0f, [](int) {}).OnComplete([&] { ++instant; });
    Step(runner, 30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(instant, 1);
    EXPECT_EQ(valueAtCompletion, 5.0f);
    EXPECT_FALSE(handle.IsActive());
    handle.Kill();  // harmless once finished
    // Setters on a finished tween's handle are ignored, so this callback never runs and the count
    // stays at 1.
    handle.SetDelay(1).OnComplete([&] { ++completions; });
    Step(runner, 30);
    EXPECT_EQ(completions, 1);
}

TEST(TweenRunner, KillingFromInsideUpdateSkipsNoOtherTween) {
    TweenRunner runner;
    int calledA = 0, calledB = 0, calledC = 0, calledD = 0, completed = 0;
    // Both handles are declared before their tweens exist because earlier callbacks capture them
    // by reference.
    TweenHandle b, d;
    // A kills B, which comes after it; C kills itself on its third step and D, which
    // came before it. Every tween that is not killed must still move each frame.
    runner.To(0.0f, 1.0f, 1.0f, [&](float) {
        ++calledA;
        // This runs on every step of A. The first call ends B before its first move, and the later
        // ones hit a handle that is already inactive.
        b.Kill();
    });
    b = runner.To(0.0f, 1.0f, 1.0f, [&](float) { ++calledB; }).OnComplete([&] { ++completed; });
    TweenHandle c;
    c = runner
            .To(0.0f, 1.0f, 1.0f,
                [&](float) {
                    if (++calledC == 3) {
                        // C ends itself while its own callback is running, and the next statement
                        // still reads a capture. The callable must therefore stay alive until it
                        // returns.
                        c.Kill();
                        d.Kill();
                    }
                })
            .OnComplete([&] { ++completed; });
    d = runner.To(0.0f, 1.0f, 1.0f, [&](float) { ++calledD; });
    int calledE = 0;
    runner.To(0.0f, 1.0f, 1.0f, [&](float) { ++calledE; });

    Step(runner, 10);
    EXPECT_EQ(calledA, 10);
    EXPECT_EQ(calledB, 0);
    EXPECT_EQ(calledC, 3);
    EXPECT_EQ(calledD, 2);  // killed during the third Update before its turn came
    EXPECT_EQ(calledE, 10);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(c.IsActive());
    // A and E remain: ten frames are only about a sixth of their one second.
    EXPECT_EQ(runner.ActiveCount(), 2);
}

TEST(TweenRunner, ATweenStartedByACallbackMovesFromTheNextUpdate) {
    TweenRunner runner;
    std::vector<float> scale;
    TweenHandle first, second;
    // Scale up, then back down: the second tween is started by the first one's completion.
    first =
        runner.To(1.0f, 2.0f, 0.1f, [&](float v) { scale.push_back(v); })
            .SetEase(Ease::Linear)
            .OnComplete([&] {
                // This calls To while Update is still working through its tweens, so the runner
                // must accept additions at that point.
                second =
                    runner.To(2.0f, 1.0f, 0.1f, [&](float v) { scale.push_back(v); }).SetEase(Ease::Linear);
            });
    runner.Update(0.1f);
    ASSERT_EQ(scale, (std::vector<float>{2.0f}));  // the new tween did not move yet
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first.IsActive());
    runner.Update(0.05f);
    runner.Update(0.05f);
    ASSERT_EQ(scale.size(), 3u);
    EXPECT_NEAR(scale[1], 1.5f, 1e-5f);
    // Two steps of 0.05f add up to exactly 0.1f, so the second tween ends on this Update.
    EXPECT_EQ(scale[2], 1.0f);
}

TEST(TweenRunner, AnOldHandleDoesNotReachTheTweenThatReusedItsSlot) {
    TweenRunner runner;
    // A zero duration makes this tween finish on the next Update, which frees its slot before the
    // fresh one is started.
    TweenHandle old = runner.To(0.0f, 1.0f, 0.0f, [](float) {});
    runner.Update(kFrame);
    int calls = 0;
    TweenHandle fresh = runner.To(0.0f, 1.0f, 1.0f, [&](float) { ++calls; });
    // If the old handle still matched the slot, this would end the fresh tween and calls would
    // stay at 0.
    old.Kill();
    old.SetEase(Ease::InBack);
    runner.Update(kFrame);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(calls, 1);
}

TEST(TweenRunner, ATweenStopsQuietlyWhenItsOwnerIsGone) {
    TweenRunner runner;
    auto owner = std::make_shared<int>(0);
    bool alive = true;
    int byPointer = 0, byQuery = 0, completed = 0;
    TweenHandle a = runner.To(0.0f, 1.0f, 1.0f, [&](float) { ++byPointer; })
                        .SetOwner(std::weak_ptr<const void>(owner))
                        .OnComplete([&] { ++completed; });
    TweenHandle b = runner.To(0.0f, 1.0f, 1.0f, [&](float) { ++byQuery; })
                        .SetOwner([&] { return alive; })
                        .OnComplete([&] { ++completed; });
    Step(runner, 3);
    // The tween holds only a weak pointer, so this reset drops the last strong reference and the
    // owner is gone.
    owner.reset();
    alive = false;
    // A hundred frames exceed the one-second duration, so a tween that ignored its owner would
    // have completed by now.
    Step(runner, 100);
    EXPECT_EQ(byPointer, 3);
    EXPECT_EQ(byQuery, 3);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST(TweenRunner, HandlesOutliveTheirRunnerSafely) {
    TweenHandle handle;
    {
        // The inner scope destroys the runner while the handle lives on; afterwards the handle
        // must report inactive and its calls must do nothing.
        TweenRunner runner;
        handle = runner.To(0.0f, 1.0f, 1.0f, [](float) {});
        EXPECT_TRUE(handle.IsActive());
    }
    EXPECT_FALSE(handle.IsActive());
    handle.Kill();
    handle.SetEase(Ease::Linear).SetDelay(1);
    // A handle that was never tied to a tween must behave like one whose runner is gone.
    TweenHandle never;
    EXPECT_FALSE(never.IsActive());
    never.Kill();
}

TEST(TweenRunner, KillAllFromACallbackEndsEveryTween) {
    TweenRunner runner;
    int calls = 0;
    runner.To(0.0f, 1.0f, 1.0f, [&](float) { ++calls; });
    runner.To(0.0f, 1.0f, 1.0f, [&](float) {
        ++calls;
        runner.KillAll();
    });
    runner.To(0.0f, 1.0f, 1.0f, [&](float) { ++calls; });
    Step(runner, 5);
    // The first two tweens move once in the first Update. KillAll then ends the third before its
    // turn, as well as the one whose callback is running, so later Updates call nothing.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(runner.ActiveCount(), 0);
}

}  // namespace
}  // namespace platform
