#include "platform/physics/Collider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), offset_(other.offset_), material_(other.material_) {}

Collider::~Collider() {
    // The engine takes every component out of the world before deleting it; this only
    // matters for a collider deleted some other way.
    if (world_) world_->Leave(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    ShapeChanged();
}

void Collider::SetOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider::SetMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    if (material_ == material) return;
    if (material_) material_->RemoveUser(this);
    material_ = std::move(material);
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->Reshape(*this);
}

Rigidbody2D* Collider::attachedRigidbody() const {
    for (const auto& c : gameObject().Components()) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
    }
    return nullptr;
}

void Collider::OnEnterWorld() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Join(*this);
    } else {
        Log::Error("no physics world: collider on " + gameObject().Name() + " stays out of physics");
    }
}

void Collider::OnLeaveWorld() {
    if (world_) world_->Leave(*this);
}

void Collider::ApplyMaterial() {
    const PhysicsMaterial2D* m = material_.get();
    float bounciness = m ? m->Bounciness() : 0.0f;
    float friction = m ? m->Friction() : 0.4f;
    for (b2Fixture* f : fixtures_) {
        f->SetRestitution(bounciness);
        f->SetFriction(friction);
        // A fixture's values reach only contacts made after the change; the ones already
        // live (a ball resting against a wall, or about to hit it) mix them again here.
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* contact = e->contact;
            if (contact->GetFixtureA() != f && contact->GetFixtureB() != f) continue;
            contact->ResetRestitution();
            contact->ResetFriction();
        }
    }
}

}  // namespace platform
