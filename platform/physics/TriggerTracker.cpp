/*
 * Finds the pairs of colliders that began to overlap a trigger and reports each to both sides.
 * During a pass, ball overlaps and then the broad-phase hits of FindEnters go through Found, which
 * collects them in current_ and puts those missing from previous_ into enters_. FindEnters must
 * therefore run after the balls have reported, since it ends by making current_ the new previous_.
 * Dispatch runs last, when the lists are settled.
 */
#include "platform/physics/TriggerTracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BehaviourCalls.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMatrix.h"

namespace platform {

// The broad-phase visit of one child shape of a trigger fixture.
class TriggerQuery : public b2QueryCallback {
public:
    TriggerQuery(TriggerTracker& tracker, Collider& trigger, const b2Fixture& fixture, int child,
                 const LayerMatrix& layers)
        : tracker_(tracker), trigger_(trigger), fixture_(fixture), child_(child), layers_(layers) {}

    // Returning true keeps the query going, so every rejected fixture still lets the rest of the
    // box be searched.
    bool ReportFixture(b2Fixture* f) override {
        auto* other = reinterpret_cast<Collider*>(f->GetUserData().pointer);
        if (!other || other == &trigger_ || &other->gameObject() == &trigger_.gameObject()) return true;
        // Two triggers find each other twice; the one that joined first reports the pair.
        if (other->IsTrigger() && other->JoinId() < trigger_.JoinId()) return true;
        if (!layers_.Collides(trigger_.gameObject().Layer(), other->gameObject().Layer())) return true;
        const b2Transform& xfA = fixture_.GetBody()->GetTransform();
        const b2Transform& xfB = f->GetBody()->GetTransform();
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            // The query compares only bounding boxes, so the real shapes are tested here. One
            // touching child is enough for the pair.
            if (b2TestOverlap(fixture_.GetShape(), child_, f->GetShape(), i, xfA, xfB)) {
                tracker_.Found(trigger_, *other);
                break;
            }
        }
        return true;
    }

private:
    TriggerTracker& tracker_;
    Collider& trigger_;
    const b2Fixture& fixture_;
    int child_;
    const LayerMatrix& layers_;
};

TriggerTracker::TriggerTracker() {
    triggers_.reserve(64);
    previous_.reserve(256);
    current_.reserve(256);
    enters_.reserve(64);
}

void TriggerTracker::Add(Collider& trigger) {
    if (trigger.triggerIndex_ >= 0) return;
    trigger.triggerIndex_ = static_cast<int>(triggers_.size());
    triggers_.push_back(&trigger);
}

void TriggerTracker::Remove(Collider& trigger) {
    int i = trigger.triggerIndex_;
    if (i < 0) return;
    // The last trigger fills the gap, so removal needs no search but changes the order. Clearing
    // the index comes last, which also covers removing the last trigger itself.
    triggers_[i] = triggers_.back();
    triggers_[i]->triggerIndex_ = i;
    triggers_.pop_back();
    trigger.triggerIndex_ = -1;
}

void TriggerTracker::BeginPass() {
    current_.clear();
    enters_.clear();
}

void TriggerTracker::FindEnters(const b2World& world, const LayerMatrix& layers) {
    for (Collider* trigger : triggers_) {
        for (b2Fixture* f : trigger->Fixtures()) {
            const b2Shape* shape = f->GetShape();
            const b2Transform& xf = f->GetBody()->GetTransform();
            for (int child = 0; child < shape->GetChildCount(); ++child) {
                b2AABB box;
                shape->ComputeAABB(&box, xf, child);
                TriggerQuery query(*this, *trigger, *f, child, layers);
                world.QueryAABB(&query, box);
            }
        }
    }
    // A trigger with two fixtures over one square finds the same pair twice. Sorting puts the
    // copies side by side for unique, and the next pass needs the order for its binary search.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    // Found checks only the last pass, so enters_ can hold repeats of a new pair as well.
    KeepFirstOfEachPair(enters_, keys_);
    previous_.swap(current_);
}

// A pair found in passes 1, 2 and 4 but not in 3 is an enter in 1 and again in 4; in pass 2
// previous_ still holds it.
void TriggerTracker::Found(Collider& trigger, Collider& other) {
    PairKey key = PairKey::Of(trigger.JoinId(), other.JoinId());
    current_.push_back(key);
    if (std::binary_search(previous_.begin(), previous_.end(), key)) return;
    enters_.push_back(
        {key, static_cast<uint32_t>(enters_.size()), HeldCollider::Of(trigger), HeldCollider::Of(other)});
}

void TriggerTracker::Dispatch() {
    for (size_t i = 0; i < enters_.size(); ++i) {
        Deliver(enters_[i].trigger, enters_[i].other);
        Deliver(enters_[i].other, enters_[i].trigger);
    }
    enters_.clear();
}

void TriggerTracker::Deliver(const HeldCollider& to, const HeldCollider& about) {
    Collider* self = to.Get();
    // Checked anew for each side, because the handlers called for the first side may have removed
    // either collider.
    if (!self || !about.Existing()) return;
    CallBehaviours(
        self->gameObject(), [&] { return to.Get() && about.Existing(); },
        [&](Behaviour& b) { b.OnTriggerEnter(*about.Existing()); });
}

}  // namespace platform
