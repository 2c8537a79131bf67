/*
 * Hands out the identity behind each Ref from one table of reusable slots, and tracks the
 * references born while a census is open. A slot's generation goes up at birth and again at death,
 * so an old pair stops matching even after reuse.
 */
#include "platform/core/Object.h"

namespace platform {
namespace {

struct SlotTable {
    std::vector<uint32_t> generations;  // odd while the slot is in use
    std::vector<uint32_t> freeSlots;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

uint32_t Acquire(uint32_t& generation) {
    SlotTable& t = Table();
    uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.generations.size());
        t.generations.push_back(0);
    }
    // A new slot goes from 0 to 1, its object's death makes it 2 and the next owner gets 3, so a
    // Ref holding 1 stays empty.
    generation = ++t.generations[slot];
    return slot;
}

}  // namespace

// generation_ is filled in while slot_ is being initialised; a default initialiser on it would run
// afterwards and overwrite the value.
Object::Object() : slot_(Acquire(generation_)) {}
Object::Object(const Object&) : slot_(Acquire(generation_)) {}

Object::~Object() {
    SlotTable& t = Table();
    ++t.generations[slot_];
    t.freeSlots.push_back(slot_);
}

std::vector<const void*>* RefCensus::born_ = nullptr;

void RefCensus::Open(std::vector<const void*>* born) {
    born_ = born;
}
void RefCensus::Close() {
    born_ = nullptr;
}
void RefCensus::Died(const void* ref) {
    if (!born_) return;
    for (size_t i = born_->size(); i-- > 0;) {
        if ((*born_)[i] == ref) {
            (*born_)[i] = born_->back();
            born_->pop_back();
            return;
        }
    }
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const SlotTable& t = Table();
    return slot < t.generations.size() && t.generations[slot] == generation;
}

}  // namespace platform
