#pragma once
// Checks of what only a programming error can break: an index outside an internal table,
// a handle used after its owner's end, a state that the code's own order rules out. They
// stop a debug or test build at once, where the fault is, with the file and line; a
// release build compiles them away and goes on (VOLLEY_ASSERTS is defined in every build
// type but Release, and in a Release tree that runs the tests, CMakeLists.txt).
// Outside input (files, messages, the command line) is never asserted: it gets a log line
// and a safe outcome.
#include <cstdio>
#include <cstdlib>

#if defined(VOLLEY_ASSERTS)
#define VOLLEY_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::platform::AssertFailed(#condition, __FILE__, __LINE__))
#else
#define VOLLEY_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif

namespace platform {

[[noreturn]] inline void AssertFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform
