#include "platform/physics/ShapeBuilder.h"

#include <box2d/b2_body.h>

#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMaterial2D.h"

namespace platform {

ShapeBuilder::ShapeBuilder(b2Body& body, Collider& collider, std::vector<b2Fixture*>& out, Vec2 scale)
    : body_(body), collider_(collider), out_(out), scale_(scale) {
    const PhysicsMaterial2D* m = collider.Material().get();
    def_.friction = m ? m->Friction() : 0.4f;
    def_.restitution = m ? m->Bounciness() : 0.0f;
    // Box2D drops the bounce of contacts slower than this threshold; at its default
    // (1 unit/s) a slow ball would stick to a wall instead of bouncing off it.
    def_.restitutionThreshold = 0;
    def_.density = 1;
    def_.isSensor = collider.IsTrigger();
    def_.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
}

void ShapeBuilder::Add(const b2Shape& shape) {
    def_.shape = &shape;
    out_.push_back(body_.CreateFixture(&def_));
}

void ShapeBuilder::Refuse(const std::string& why) const {
    Log::Error("collider on " + collider_.gameObject().Name() + " left out of physics: " + why);
}

}  // namespace platform
