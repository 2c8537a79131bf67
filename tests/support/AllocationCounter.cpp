#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

// The C library's entry points are replaced only on glibc, and not where a sanitizer brings
// its own allocator: there operator new alone is counted, as it is below.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define VOLLEY_COUNTS_MALLOC 1
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#undef VOLLEY_COUNTS_MALLOC
#endif
#endif
#endif

namespace {

#ifdef VOLLEY_COUNTS_MALLOC
constexpr bool kNewCountsItself = false;  // counted in malloc, which it calls
#else
constexpr bool kNewCountsItself = true;
#endif

// Initialised as a constant, so it is ready for allocations made by static constructors before
// main. Relaxed order is enough, because the number guards no other data.
std::atomic<long> gAllocations{0};

void Count() noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

// operator new in every form goes through the C library's functions below, which count
// (or, where they are not replaced, counts itself).
void* Plain(std::size_t size) noexcept {
    if (kNewCountsItself) Count();
    return std::malloc(size ? size : 1);
}

void* Aligned(std::size_t size, std::align_val_t align) noexcept {
    if (kNewCountsItself) Count();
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

// The C library's allocation functions, counted and handed on to the C library's own
// allocator: every malloc, calloc, realloc and aligned form of the program and of every
// library it loads (SDL, its text and image libraries, Box2D, SQLite, the C++ library)
// passes through here.
#ifdef VOLLEY_COUNTS_MALLOC
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
    Count();
    return __libc_memalign(align, size);
}
void* memalign(std::size_t align, std::size_t size) {
    Count();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
    Count();
    void* p = __libc_memalign(align, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
}
#endif

namespace platform::testing {

long AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace platform::testing

// Out of line, so the compiler does not pair an inlined free() with a new-expression.
[[gnu::noinline]] void* operator new(std::size_t size) {
    return OrThrow(Plain(size));
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return OrThrow(Plain(size));
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Plain(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Plain(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align) {
    return OrThrow(Aligned(size, align));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t align) {
    return OrThrow(Aligned(size, align));
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align,
                                     const std::nothrow_t&) noexcept {
    return Aligned(size, align);
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t align,
                                       const std::nothrow_t&) noexcept {
    return Aligned(size, align);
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
