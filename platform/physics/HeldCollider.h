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
    // The collider as long as it exists, in the world or not. The other side of an event
    // that began this step is still told about it when the first side's handler switched
    // it off: a square that breaks on a hit still counts as a contact for the ball.
    Collider* Existing() const { return ref.Get(); }
};

}  // namespace platform
