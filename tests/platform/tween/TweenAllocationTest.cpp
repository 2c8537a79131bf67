// Counts heap allocations across the whole test program to check that a warm Update
// allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/tween/TweenRunner.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    const long before = allocations.load();
    for (int f = 0; f < 60; ++f) runner.Update(1.0f / 60);  // tweens move and complete
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(runner.ActiveCount(), 0);
    EXPECT_EQ(finished, 100);
    EXPECT_GT(sink, 0);
}

}  // namespace
}  // namespace platform
