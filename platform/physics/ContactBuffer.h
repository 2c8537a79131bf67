#pragma once
// Engine side. Collects the contacts Box2D begins during a step and hands them to the
// behaviours afterwards, never inside the step. Box2D may begin one contact more than
// once in a step (sub-steps of continuous collision); each collider pair is reported
// once per step, in the order the step first began it.
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "platform/foundation/Math.h"
#include "platform/physics/HeldCollider.h"
#include "platform/physics/PairKey.h"

namespace platform {

class ContactBuffer : public b2ContactListener {
public:
    ContactBuffer() {
        pending_.reserve(256);
        once_.reserve(256);
        keys_.reserve(256);
    }
    void BeginContact(b2Contact* contact) override;
    // A contact begun outside Box2D (a ball body's touch): normal from a toward b,
    // velocities at the point before the bounce.
    void Add(Collider& a, Collider& b, Vec2 point, Vec2 normal, Vec2 velocityA, Vec2 velocityB);
    // The same for a pair no other contact of the step has (a ball body's, added once a
    // step by the ball bodies' pass, after Box2D's step): delivered after the others,
    // in the order added, with no search for repeats.
    void AddOnce(Collider& a, Collider& b, Vec2 point, Vec2 normal, Vec2 velocityA, Vec2 velocityB);
    // Calls OnContactBegin on both objects' behaviours for every contact of the step.
    void Dispatch();

private:
    struct Pending {
        PairKey key;
        uint32_t order;
        HeldCollider a, b;
        Vec2 point;
        Vec2 normal;  // from a toward b
        Vec2 velocityA, velocityB;
    };
    void Deliver(const Pending& p, bool toA);
    static Pending Make(Collider& a, Collider& b, Vec2 point, Vec2 normal, Vec2 velocityA, Vec2 velocityB);

    std::vector<Pending> pending_;
    std::vector<Pending> once_;    // AddOnce's
    std::vector<PairOrder> keys_;  // KeepFirstOfEachPair's
};

}  // namespace platform
