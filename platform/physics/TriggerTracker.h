#pragma once
// Engine side. Box2D reports sensors only against moving bodies; the game needs more (a
// static square carried by its moving parent into a static trigger, a blast switched on
// over static squares). So the world tracks triggers itself: after each step every
// enabled trigger asks the broad phase what is near, tests the real shapes for overlap,
// and a pair that overlaps now but did not last step reports OnTriggerEnter once. A pair
// is forgotten when it stops overlapping or either side leaves the world, so switching
// an object off and on over a trigger reports again.
#include <cstdint>
#include <vector>

#include "platform/physics/HeldCollider.h"
#include "platform/physics/PairKey.h"

class b2World;

namespace platform {

class Collider;
class LayerMatrix;

class TriggerTracker {
public:
    TriggerTracker();

    // Triggers whose shapes are in the world.
    void Add(Collider& trigger);
    void Remove(Collider& trigger);

    // One pass: BeginPass, then the ball bodies report what they overlapped during their
    // step (FoundBall), then FindEnters adds the pairs Box2D's shapes overlap and finds
    // those that began to overlap since the last pass.
    void BeginPass();
    void FoundBall(Collider& trigger, Collider& ball) { Found(trigger, ball); }
    void FindEnters(const b2World& world, const LayerMatrix& layers);
    // Calls OnTriggerEnter on both objects' behaviours for each of them.
    void Dispatch();

private:
    struct Enter {
        PairKey key;
        uint32_t order;
        HeldCollider trigger, other;
    };
    friend class TriggerQuery;
    void Found(Collider& trigger, Collider& other);
    static void Deliver(const HeldCollider& to, const HeldCollider& about);

    std::vector<Collider*> triggers_;
    std::vector<PairKey> previous_;  // sorted: the pairs overlapping after the last pass
    std::vector<PairKey> current_;
    std::vector<Enter> enters_;
    std::vector<PairOrder> keys_;  // KeepFirstOfEachPair's
};

}  // namespace platform
