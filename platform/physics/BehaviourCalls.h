#pragma once
// Engine side. Delivers one physics event to every enabled behaviour of an object.
// Handlers switch objects on and off and destroy them, so before each call the caller's
// check runs again; once it fails, the rest of the object's behaviours are skipped.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace platform {

template <class StillValid, class Call>
void CallBehaviours(GameObject& object, StillValid stillValid, Call call) {
    // Index loop over the live list: a handler may add components.
    for (size_t i = 0; stillValid() && i < object.Components().size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object.Components()[i].get());
        if (behaviour && behaviour->IsActiveAndEnabled()) call(*behaviour);
    }
}

}  // namespace platform
