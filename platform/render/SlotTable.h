#pragma once
// A table of values reached through generation-checked handles (TextureId). Freed slots are
// reused, and their generation moves on so that old handles stop matching.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/TextureId.h"

namespace platform {

template <typename T>
class SlotTable {
public:
    TextureId Insert(T value) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[slot];
        s.value = std::move(value);
        s.live = true;
        ++live_;
        return {slot + 1, s.generation};
    }

    T* Get(TextureId id) {
        if (!Matches(id)) return nullptr;
        return &slots_[id.index - 1].value;
    }
    const T* Get(TextureId id) const {
        if (!Matches(id)) return nullptr;
        return &slots_[id.index - 1].value;
    }

    // Takes the value out; empty when the handle is stale or none.
    std::optional<T> Remove(TextureId id) {
        if (!Matches(id)) return std::nullopt;
        Slot& s = slots_[id.index - 1];
        std::optional<T> out(std::move(s.value));
        s.value = T{};
        s.live = false;
        ++s.generation;
        free_.push_back(id.index - 1);
        --live_;
        return out;
    }

    int LiveCount() const { return live_; }

    template <typename F>
    void ForEach(F&& f) {
        for (Slot& s : slots_)
            if (s.live) f(s.value);
    }

private:
    struct Slot {
        T value{};
        uint32_t generation = 0;
        bool live = false;
    };
    bool Matches(TextureId id) const {
        return id.index != 0 && id.index <= slots_.size() && slots_[id.index - 1].live &&
               slots_[id.index - 1].generation == id.generation;
    }

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    int live_ = 0;
};

}  // namespace platform
