#include <gtest/gtest.h>

#include "platform/foundation/Assert.h"

// Test builds are built with assertions on: a broken invariant stops the program at once,
// naming what broke and where.
TEST(AssertDeathTest, ABrokenInvariantStopsATestBuildWithItsPlace) {
    const int table[3] = {1, 2, 3};
    const int index = 3;
    EXPECT_DEATH(VOLLEY_ASSERT(index < 3 && table[0] == 1),
                 "AssertTest.cpp:[0-9]+: assertion failed: index < 3");
    VOLLEY_ASSERT(index == 3);  // holds: nothing happens
}
