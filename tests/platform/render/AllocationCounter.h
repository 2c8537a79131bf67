#pragma once
// Counts every plain operator new in this test program, so a test can show that a warm
// path allocates nothing.
namespace platform::testing {

long AllocationCount();

}  // namespace platform::testing
