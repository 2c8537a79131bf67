#pragma once
// Counts every heap allocation made through the C++ allocation functions of the program
// that links this file (plain, no-throw, array and aligned forms of operator new), so a
// test or a benchmark can show that a warm path allocates nothing. Linking it replaces
// the standard library's operators for the whole program; every form still ends in
// malloc or aligned_alloc and is released with free.
namespace platform::testing {

// Allocations since the program started; take the difference around what is measured.
long AllocationCount();

}  // namespace platform::testing
