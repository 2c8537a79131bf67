// Counts heap allocations across the whole test program to check that a warm Update
// allocates nothing.
#include <gtest/gtest.h>

#include "platform/tween/TweenRunner.h"
#include "support/AllocationCounter.h"

namespace platform {
namespace {

TEST(TweenRunner, AWarmUpdateDoesNotAllocate) {
    TweenRunner runner;
    float sink = 0;
    int finished = 0;
    // Warm up: create slots, let some finish and be reused.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 50; ++i) {
            runner.To(0.0f, 1.0f, 0.05f + i * 0.01f, [&sink](float v) { sink += v; })
                .SetEase(static_cast<Ease>(i % 28))
                .OnComplete([&finished] { ++finished; });
        }
        for (int f = 0; f < 3; ++f) runner.Update(1.0f / 60);
    }
    const long before = testing::AllocationCount();
    for (int f = 0; f < 60; ++f) runner.Update(1.0f / 60);  // tweens move and complete
    EXPECT_EQ(testing::AllocationCount() - before, 0);
    EXPECT_EQ(runner.ActiveCount(), 0);
    EXPECT_EQ(finished, 100);
    EXPECT_GT(sink, 0);
}

}  // namespace
}  // namespace platform
