/*
 * Holds the surface values and the list of colliders whose fixtures use them, so a change reaches
 * live fixtures at once. Each collider remembers its slot in the list through materialIndex_,
 * which lets it be removed without a search.
 */
#include "platform/physics/PhysicsMaterial2D.h"

#include <cmath>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/physics/Collider.h"

namespace platform {

// The defaults go in first because the setters refuse bad input and leave the old value: (-1, 0.2)
// ends up with bounciness 0 and friction 0.2.
PhysicsMaterial2D::PhysicsMaterial2D(float bounciness, float friction) : bounciness_(0), friction_(0.4f) {
    SetBounciness(bounciness);
    SetFriction(friction);
}

PhysicsMaterial2D::PhysicsMaterial2D(const PhysicsMaterial2D& other)
    : bounciness_(other.bounciness_), friction_(other.friction_) {}

PhysicsMaterial2D::~PhysicsMaterial2D() {
    // Colliders hold the material by shared pointer, so none can still use it here.
    for (Collider* c : users_) c->materialIndex_ = -1;
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(bounciness >= 0) || !std::isfinite(bounciness)) {
        Log::Error("physics material: bounciness must be 0 or more, not " + std::to_string(bounciness));
        return;
    }
    bounciness_ = bounciness;
    PushToUsers();
}

void PhysicsMaterial2D::SetFriction(float friction) {
    if (!(friction >= 0) || !std::isfinite(friction)) {
        Log::Error("physics material: friction must be 0 or more, not " + std::to_string(friction));
        return;
    }
    friction_ = friction;
    PushToUsers();
}

void PhysicsMaterial2D::PushToUsers() {
    for (Collider* c : users_) c->ApplyMaterial();
}

void PhysicsMaterial2D::AddUser(Collider* collider) {
    if (collider->materialIndex_ >= 0) return;
    collider->materialIndex_ = static_cast<int>(users_.size());
    users_.push_back(collider);
}

void PhysicsMaterial2D::RemoveUser(Collider* collider) {
    int i = collider->materialIndex_;
    // The slot must really hold this collider; an index that belongs to another list, or none at
    // all, is ignored.
    if (i < 0 || i >= static_cast<int>(users_.size()) || users_[i] != collider) return;
    // The last user fills the gap: removing A from [A, B, C] leaves [C, B] with C's index now 0.
    // The removed collider's index is reset last because it may itself be the last user.
    users_[i] = users_.back();
    users_[i]->materialIndex_ = i;
    users_.pop_back();
    collider->materialIndex_ = -1;
}

}  // namespace platform
