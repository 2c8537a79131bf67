/*
 * Recycles coroutine frames and tickets through linked free lists, so a released block goes to the
 * next taker and not back to the heap. The promise's operator new and delete send frames through
 * Allocate and Free. Handles count their holds on a ticket, and the last release puts it on its
 * list.
 */
#include "platform/core/RoutineFrames.h"

#include <new>

namespace platform {
namespace {

// Frames are rounded up to 64 bytes; frames above the largest class come from the heap
// each time (no routine of the game is that large).
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB

struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* gFreeFrames[kClasses] = {};

RoutineTicket* gFreeTickets = nullptr;

// 1 to 64 bytes give class 0, 65 to 128 give class 1 and 2048 gives 31; 2049 gives 32, which has
// no list.
std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

namespace RoutineFrames {

void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* block = gFreeFrames[c]) {
        gFreeFrames[c] = block->next;
        return block;
    }
    return ::operator new((c + 1) * kGranule);
}

void Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    // The size must be the one given to Allocate: it alone picks the list, and a larger one would
    // file the block under a class it is too small for.
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* block = static_cast<FreeBlock*>(p);
    block->next = gFreeFrames[c];
    gFreeFrames[c] = block;
}

}  // namespace RoutineFrames

RoutineTicket* RoutineTicket::Take() {
    RoutineTicket* t = gFreeTickets;
    if (t) {
        gFreeTickets = t->nextFree;
    } else {
        t = new RoutineTicket;
    }
    // A recycled ticket still carries its last routine's values. The count starts at 0, so the
    // taker has to call Hold itself.
    t->status = RoutineStatus::Running;
    t->state = nullptr;
    t->references = 0;
    t->nextFree = nullptr;
    return t;
}

void RoutineTicket::Release() {
    if (--references > 0) return;
    nextFree = gFreeTickets;
    gFreeTickets = this;
}

void* Routine::promise_type::operator new(std::size_t size) {
    return RoutineFrames::Allocate(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    RoutineFrames::Free(p, size);
}

RoutineHandle::RoutineHandle(uint32_t id, RoutineTicket* ticket) : id_(id), ticket_(ticket) {
    if (ticket_) ticket_->Hold();
}

RoutineHandle::RoutineHandle(const RoutineHandle& other) : id_(other.id_), ticket_(other.ticket_) {
    if (ticket_) ticket_->Hold();
}

RoutineHandle::~RoutineHandle() {
    if (ticket_) ticket_->Release();
}

RoutineStatus RoutineHandle::Status() const {
    // A handle without a ticket reads as finished, never as running.
    return ticket_ ? ticket_->status : RoutineStatus::Done;
}

}  // namespace platform
