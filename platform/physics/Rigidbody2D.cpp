/*
 * Holds a body's settings and passes each change on to whatever simulates it at the moment: a ball
 * in the world's ball list, a Box2D body, or nothing yet. Velocity and IsAwake ask in that order
 * and fall back to the stored fields. Entering the world joins the current PhysicsWorld, and
 * world_ marks that membership until the body leaves.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/physics/BallBodies.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// Velocity and wakefulness are read through the getters because the simulation may have moved on
// from the stored fields. The runtime members keep their defaults, so the copy never shares a
// body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : ComponentOf<Rigidbody2D>(other),
      type_(other.type_),
      velocity_(other.Velocity()),
      awake_(other.IsAwake()),
      bullet_(other.bullet_),
      fixedRotation_(other.fixedRotation_),
      linearDamping_(other.linearDamping_),
      ballBody_(other.ballBody_) {}

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Leave(*this);
}

BallBody* Rigidbody2D::Ball() const {
    return ballIndex_ >= 0 ? &world_->BallAt(ballIndex_) : nullptr;
}

void Rigidbody2D::Rejoin() {
    // The local copy makes Join use the same world whatever Leave does to world_.
    if (PhysicsWorld* world = world_) {
        world->Leave(*this);
        world->Join(*this);
    }
}

void Rigidbody2D::SetType(BodyType type) {
    if (type_ == type) return;
    type_ = type;
    // Only a dynamic body can be a ball body.
    if (ballBody_ && world_) {
        Rejoin();
        return;
    }
    if (body_.body) {
        body_.body->SetType(ToB2(type));
        // Balls meet only static and kinematic shapes, so a new type can change what their shape
        // list must hold.
        if (world_) world_->ShapesChanged();
    }
}

void Rigidbody2D::SetBallBody(bool ballBody) {
    if (ballBody_ == ballBody) return;
    ballBody_ = ballBody;
    Rejoin();
}

Vec2 Rigidbody2D::Velocity() const {
    if (const BallBody* ball = Ball()) return ball->velocity;
    return body_.body ? FromB2(body_.body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    // Infinity is refused as well as NaN, before any state changes.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        Log::Error("velocity of " + gameObject().Name() + " is not a number; ignored");
        return;
    }
    velocity_ = velocity;
    if (velocity.LengthSquared() > 0) awake_ = true;
    if (BallBody* ball = Ball()) {
        ball->velocity = velocity;
        // A ball has to be woken by hand; Box2D wakes its own body when given a non-zero velocity.
        // Zero neither wakes a body nor puts it to sleep.
        if (velocity.LengthSquared() > 0) ball->awake = true;
    }
    if (body_.body) body_.body->SetLinearVelocity(ToB2(velocity));
}

void Rigidbody2D::Sleep() {
    awake_ = false;
    velocity_ = {};
    if (BallBody* ball = Ball()) {
        ball->awake = false;
        ball->velocity = {};
    }
    if (body_.body) body_.body->SetAwake(false);  // Box2D drops the velocity with it
}

void Rigidbody2D::WakeUp() {
    awake_ = true;
    if (BallBody* ball = Ball()) ball->awake = true;
    if (body_.body) body_.body->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
    if (const BallBody* ball = Ball()) return ball->awake;
    return body_.body ? body_.body->IsAwake() : awake_;
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_.body) body_.body->SetBullet(bullet);
}

void Rigidbody2D::SetFixedRotation(bool fixedRotation) {
    fixedRotation_ = fixedRotation;
    if (body_.body) body_.body->SetFixedRotation(fixedRotation);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    // The negated test catches NaN, and isfinite catches infinity.
    if (!(damping >= 0) || !std::isfinite(damping)) {
        Log::Error("linear damping of " + gameObject().Name() + " must be 0 or more; ignored");
        return;
    }
    linearDamping_ = damping;
    if (body_.body) body_.body->SetLinearDamping(damping);
}

void Rigidbody2D::OnEnterWorld() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Join(*this);
    } else {
        Log::Error("no physics world: body of " + gameObject().Name() + " stays out of physics");
    }
}

void Rigidbody2D::OnLeaveWorld() {
    // Leaves the world it joined, even if another has become current since.
    if (world_) world_->Leave(*this);
}

}  // namespace platform
