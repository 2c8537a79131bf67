/*
 * Collects collisions as they begin and later tells the behaviours on both objects about each.
 * Box2D's callback goes through Add into one list, which is cut to one entry a pair before
 * delivery; AddOnce fills a second list that skips that pass. Point, normal and velocities are
 * stored when recorded, so handlers get those values whatever earlier handlers changed. Dispatch
 * delivers the first list, then the second, and empties both.
 */
#include "platform/physics/ContactBuffer.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/BehaviourCalls.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Contact.h"

namespace platform {
namespace {

Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

}  // namespace

void ContactBuffer::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    // Two manifold points are reported as their middle: (0, 0) and (1, 0) give (0.5, 0). The
    // velocities there include each body's spin and are read before the solver changes them.
    b2Vec2 point = wm.points[0];
    if (n > 1) point = 0.5f * (wm.points[0] + wm.points[1]);
    Add(*a, *b, FromB2(point), FromB2(wm.normal),
        FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(point)),
        FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(point)));
}

ContactBuffer::Pending ContactBuffer::Make(Collider& a, Collider& b, Vec2 point, Vec2 normal, Vec2 velocityA,
                                           Vec2 velocityB) {
    Pending p;
    p.key = PairKey::Of(a.JoinId(), b.JoinId());
    p.order = 0;
    p.a = HeldCollider::Of(a);
    p.b = HeldCollider::Of(b);
    p.point = point;
    p.normal = normal;
    p.velocityA = velocityA;
    p.velocityB = velocityB;
    return p;
}

void ContactBuffer::Add(Collider& a, Collider& b, Vec2 point, Vec2 normal, Vec2 velocityA, Vec2 velocityB) {
    pending_.push_back(Make(a, b, point, normal, velocityA, velocityB));
    pending_.back().order = static_cast<uint32_t>(pending_.size() - 1);
}

void ContactBuffer::AddOnce(Collider& a, Collider& b, Vec2 point, Vec2 normal, Vec2 velocityA,
                            Vec2 velocityB) {
    once_.push_back(Make(a, b, point, normal, velocityA, velocityB));
}

void ContactBuffer::Dispatch() {
    KeepFirstOfEachPair(pending_, keys_);
    for (std::vector<Pending>* list : {&pending_, &once_})
        for (size_t i = 0; i < list->size(); ++i) {
            // Both sides look the colliders up again, as a's handlers may have removed either
            // before b's turn.
            Deliver((*list)[i], true);
            Deliver((*list)[i], false);
        }
    pending_.clear();
    once_.clear();
}

void ContactBuffer::Deliver(const Pending& p, bool toA) {
    const HeldCollider& own = toA ? p.a : p.b;
    const HeldCollider& other = toA ? p.b : p.a;
    Collider* self = own.Get();
    Collider* them = other.Existing();
    if (!self || !them) return;
    Contact contact;
    contact.ownCollider = self;
    contact.otherCollider = them;
    contact.otherGameObject = &them->gameObject();
    contact.point = p.point;
    // The stored normal runs from a to b, but a Contact's points toward its receiver: for (0, 1),
    // a is given (0, -1) and b (0, 1).
    contact.normal = toA ? -p.normal : p.normal;
    contact.relativeVelocity = toA ? p.velocityA - p.velocityB : p.velocityB - p.velocityA;
    CallBehaviours(
        self->gameObject(), [&] { return own.Get() && other.Existing(); },
        [&](Behaviour& b) { b.OnContactBegin(contact); });
}

}  // namespace platform
