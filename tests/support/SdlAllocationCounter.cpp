#include "support/SdlAllocationCounter.h"

#include <SDL.h>

#include <atomic>

namespace {

std::atomic<long> gSdlAllocations{0};

SDL_malloc_func gMalloc;
SDL_calloc_func gCalloc;
SDL_realloc_func gRealloc;
SDL_free_func gFree;

void* SDLCALL SdlMalloc(size_t n) {
    gSdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return gMalloc(n);
}
void* SDLCALL SdlCalloc(size_t n, size_t size) {
    gSdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return gCalloc(n, size);
}
void* SDLCALL SdlRealloc(void* p, size_t n) {
    gSdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return gRealloc(p, n);
}
void SDLCALL SdlFree(void* p) {
    gFree(p);
}

// Before main, so that every SDL allocation passes through them: memory SDL took
// before the swap would be freed through the wrong function.
const bool gSdlCounting = [] {
    SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
    return SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree) == 0;
}();

}  // namespace

namespace platform::testing {

long SdlAllocationCount() {
    return gSdlAllocations.load(std::memory_order_relaxed);
}

bool SdlAllocationsCounted() {
    return gSdlCounting;
}

}  // namespace platform::testing
