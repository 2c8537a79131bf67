#pragma once
// Engine side. Memory for routines, recycled so that starting and ending routines in a
// warm frame allocates nothing: coroutine frames in blocks of a few sizes, and the
// tickets (a routine's status, shared with its handles) on a free list. Both live for
// the whole program, since a handle may outlive every scheduler; neither is thread safe
// (routines run on the main thread only).
#include <cstddef>
#include <cstdint>

#include "platform/core/Routine.h"

namespace platform {

namespace RoutineFrames {
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;
}  // namespace RoutineFrames

// What a routine and its handles share. The scheduler holds one reference while the
// routine exists, each handle one; the last one returns it to the free list.
struct RoutineTicket {
    RoutineStatus status = RoutineStatus::Running;
    RoutineState* state = nullptr;  // while the routine exists
    int references = 0;
    RoutineTicket* nextFree = nullptr;

    static RoutineTicket* Take();
    void Hold() { ++references; }
    void Release();
};

}  // namespace platform
