/*
 * Replaces the global operator new and delete so that each allocation request adds one to a shared
 * counter. The throwing and no-throw forms share two helpers, one for plain and one for aligned
 * requests, and differ only in what they do with a null result. The helpers take memory from
 * malloc or aligned_alloc, so every form of delete can hand it to free.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Initialised as a constant, so it is ready for allocations made by static constructors before
// main. Relaxed order is enough, because the number guards no other data.
std::atomic<long> gAllocations{0};

// Counts before it allocates, so a request that fails is counted too.
void* Counted(std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which OrThrow would take for a failure, so an empty request asks
    // for one byte.
    return std::malloc(size ? size : 1);
}

void* CountedAligned(std::size_t size, std::align_val_t align) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // For 20 bytes aligned to 16, (20 + 15) / 16 * 16 gives 32; an empty request becomes one byte
    // and then 16.
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    return std::aligned_alloc(a, rounded);
}

// Turns a null from either helper into the exception that the throwing forms owe their callers;
// the no-throw forms skip it and return the null.
void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace platform::testing {

long AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace platform::testing

// Out of line, so the compiler does not pair an inlined free() with a new-expression.
[[gnu::noinline]] void* operator new(std::size_t size) {
    return OrThrow(Counted(size));
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return OrThrow(Counted(size));
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align) {
    return OrThrow(CountedAligned(size, align));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t align) {
    return OrThrow(CountedAligned(size, align));
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align,
                                     const std::nothrow_t&) noexcept {
    return CountedAligned(size, align);
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t align,
                                       const std::nothrow_t&) noexcept {
    return CountedAligned(size, align);
}

// Deleting null needs no test of its own, since free does nothing with it.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
// The sized forms ignore the size, as free finds the block from the pointer alone.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released by plain free, so the alignment is not needed here.
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
