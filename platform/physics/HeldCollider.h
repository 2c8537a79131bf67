#pragma once
// Engine side. A collider recorded in an event, as it was when recorded: it reads as
// empty once the collider is deleted, destroyed, or has left the world since (even if
// it came back: that is a new entry, which reports its own events).
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace platform {

struct HeldCollider {
    Ref<Collider> ref;
    uint64_t joinId = 0;

    static HeldCollider Of(Collider& c) { return {Ref<Collider>(&c), c.JoinId()}; }
    Collider* Get() const {
        Collider* c = ref.Get();
        return c && c->JoinId() == joinId && !c->IsDestroyPending() ? c : nullptr;
    }
};

}  // namespace platform
