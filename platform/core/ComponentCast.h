#pragma once
// dynamic_cast<T*> of a component, with the answer kept for each class of component met:
// whether a component is a T depends on its class alone, and GetComponent asks it of
// every component it passes, for thousands of objects a frame. A cast of a class not yet
// met (or past the table's room) is a real dynamic_cast. Casts to a class that is not a
// component (an interface beside Component) are always real ones.
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Component.h"

namespace platform {

namespace detail {
// Open addressing on the address of the class's type_info; kept at most three quarters
// full so that a probe for a class not in it ends at an empty slot.
struct CastTable {
    static constexpr int kSlots = 32;
    struct Slot {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    Slot slots[kSlots];
    int count = 0;

    // -1 not known, 0 not a T, 1 a T.
    int Find(const std::type_info& type, int& slot) const {
        slot = static_cast<int>((reinterpret_cast<uintptr_t>(&type) >> 4) & (kSlots - 1));
        for (; slots[slot].type; slot = (slot + 1) & (kSlots - 1))
            if (slots[slot].type == &type) return slots[slot].is ? 1 : 0;
        return -1;
    }
    void Add(const std::type_info& type, int slot, bool is) {
        if (4 * (count + 1) > 3 * kSlots) return;
        slots[slot] = {&type, is};
        ++count;
    }
};
}  // namespace detail

template <class T>
T* ComponentCast(Component* c) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (!std::is_base_of_v<Component, Plain>) {
        return dynamic_cast<T*>(c);
    } else {
        if (!c) return nullptr;
        // One table per thread: bots may play on several at once.
        thread_local detail::CastTable table;
        const std::type_info& type = typeid(*c);
        int slot = 0;
        int known = table.Find(type, slot);
        if (known < 0) {
            known = dynamic_cast<T*>(c) ? 1 : 0;
            table.Add(type, slot, known == 1);
        }
        // A T for certain: the downcast from its Component base is the cast's own answer.
        return known ? static_cast<T*>(c) : nullptr;
    }
}

}  // namespace platform
