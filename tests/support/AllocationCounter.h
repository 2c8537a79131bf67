#pragma once
// Counts every heap allocation of the program that links this file, so a test or a
// benchmark can show that a warm path allocates nothing: the C library's malloc, calloc,
// realloc and aligned forms (for the program and every library it loads, SDL's own
// allocations included) and, through them, every form of operator new. Linking it
// replaces the standard library's operators and the C library's entry points for the
// whole program; the memory still comes from the C library's allocator.
namespace platform::testing {

// Allocations since the program started (a realloc is one); take the difference around
// what is measured.
long AllocationCount();

}  // namespace platform::testing
