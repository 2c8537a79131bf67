#pragma once
// Engine side. Delivers one physics event to every enabled behaviour of an object.
// Handlers switch objects on and off and destroy them, so after each call the caller's
// check runs again (the caller makes it before the first); once it fails, the rest of
// the object's behaviours are skipped. Components that are not behaviours change nothing,
// and cost no check.
#include <typeinfo>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace platform {

// The component as a behaviour, or nullptr. A dynamic_cast walks the class tree comparing
// type names, which was most of delivering a contact; the answer is kept per type (a
// type's identity here is its type_info object: one type seen through two of them only
// takes two entries).
inline Behaviour* AsBehaviour(Component* component) {
    struct Known {
        const std::type_info* type;
        bool behaviour;
    };
    static std::vector<Known> known;  // the game's component types: a few dozen
    const std::type_info* type = &typeid(*component);
    for (const Known& k : known)
        if (k.type == type) return k.behaviour ? static_cast<Behaviour*>(component) : nullptr;
    Behaviour* behaviour = dynamic_cast<Behaviour*>(component);
    known.push_back({type, behaviour != nullptr});
    return behaviour;
}

template <class StillValid, class Call>
void CallBehaviours(GameObject& object, StillValid stillValid, Call call) {
    // Index loop over the live list: a handler may add components.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Behaviour* behaviour = AsBehaviour(object.Components()[i].get());
        if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
        call(*behaviour);
        if (!stillValid()) return;
    }
}

}  // namespace platform
