/*
 * Advances the simulation by one fixed step and keeps two kinds of body, Box2D's and the balls, in
 * line with their objects' transforms. Transforms flow in through SyncBodies, which compares each
 * object with the pose, scale and layer cached for it, and Box2D's results flow out through
 * WriteBack. Contacts and triggers are gathered during the step and handed to behaviours last.
 * shapesVersion_ and movingBodies_ tell the ball pass whether its shape list can be reused.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

PhysicsWorld* gWorld = nullptr;

}  // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Engine::Current()) {}

// previous_ takes the old current world before gWorld changes, so worlds nest: when an inner one
// ends, the outer one is current again.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(&engine), previous_(gWorld), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // Box2D keeps plain pointers to the filter and the listener, so both must outlive world_; the
    // destructor resets it while they still exist.
    world_->SetContactFilter(&filter_);
    world_->SetContactListener(&contacts_);
    bodies_.reserve(512);
    colliders_.reserve(512);
    rigidbodies_.reserve(256);
    pendingColliders_.reserve(128);
    pendingBodies_.reserve(64);
    gWorld = this;
    engine.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    DetachAll();
    // The engine may already be gone (declared after the world, so destroyed first).
    if (Engine::Exists() && &Engine::Current() == engine_) engine_->RemoveSystem(this);
    world_.reset();
    if (gWorld == this) gWorld = previous_;
}

PhysicsWorld* PhysicsWorld::Current() {
    return gWorld;
}

bool PhysicsWorld::IsStepping() const {
    return world_->IsLocked();
}

int PhysicsWorld::BodyCount() const {
    return world_->GetBodyCount() + balls_.Count();
}

void PhysicsWorld::FixedStep(float dt) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    Flush();
    placedInLastStep_ = SyncBodies();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    // Must come before the ball pass, which reads the movingBodies_ counted here.
    WriteBack();
    triggers_.BeginPass();
    // 0 stands for a list that cannot be reused. The added 1 keeps a real version from looking
    // like that: version 0 is passed as 1.
    balls_.Step(dt, *world_, layers_, contacts_, triggers_, movingBodies_ > 0 ? 0 : shapesVersion_ + 1);
    triggers_.FindEnters(*world_, layers_);
    contacts_.Dispatch();
    triggers_.Dispatch();
}

void PhysicsWorld::Prepare() {
    // Box2D forbids adding or moving bodies while it is stepping.
    if (world_->IsLocked()) return;
    Flush();
    SyncBodies();
}

int PhysicsWorld::SyncBodies() {
    int placed = 0;
    for (PhysicsBody* pb : bodies_) {
        const GameObject& object = *pb->object;
        // Tested before the stamp, so a layer change on an object that did not move still takes
        // effect.
        if (object.Layer() != pb->layer) {
            pb->layer = object.Layer();
            Refilter(*pb);
        }
        if (!pb->stamp.Refresh(object)) continue;
        b2Vec2 position;
        float angle;
        Vec2 scale;
        pb->ReadChain(position, angle, scale);
        // Box2D shapes have no scale of their own, so a new scale means new fixtures. If position
        // and angle stay the same, the body does not count as placed.
        if (scale != pb->scale) {
            pb->scale = scale;
            RebuildShapes(*pb);
        }
        if (position != pb->position || angle != pb->angle) {
            pb->body->SetTransform(position, angle);
            ++shapesVersion_;
            pb->position = position;
            pb->angle = angle;
            ++placed;
        }
    }
    return placed + SyncBalls();
}

int PhysicsWorld::SyncBalls() {
    int placed = 0;
    for (BallBody& ball : balls_.All()) {
        Rigidbody2D& rb = *ball.rigidbody;
        PhysicsBody& pb = rb.body_;
        const GameObject& object = *pb.object;
        if (object.Layer() != ball.layer) ball.layer = pb.layer = object.Layer();
        if (!pb.stamp.Refresh(object)) continue;
        b2Vec2 position;
        float angle;
        Vec2 scale;
        pb.ReadChain(position, angle, scale);
        if (scale != pb.scale || angle != pb.angle) {
            pb.scale = scale;
            pb.angle = angle;
            if (Collider* c = ball.circle) {
                RemoveShapes(*c);
                AttachToBall(*c, rb);
            }
        }
        if (position != pb.position) {
            pb.position = position;
            ball.position = FromB2(position);
            ++placed;
        }
    }
    return placed;
}

void PhysicsWorld::WriteBack() {
    movingBodies_ = 0;
    for (PhysicsBody* pb : bodies_) {
        if (pb->body->GetType() == b2_staticBody) continue;
        // Sleeping bodies count too, as they can wake in a later step: one static, one sleeping
        // and one awake body give 2, with one pose written.
        ++movingBodies_;
        if (!pb->body->IsAwake()) continue;
        pb->WriteBack();
    }
}

void PhysicsWorld::Refilter(PhysicsBody& pb) {
    ++shapesVersion_;
    // Box2D then checks the existing contacts again and lets newly allowed pairs form.
    for (b2Fixture* f = pb.body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::RebuildShapes(PhysicsBody& pb) {
    for (Collider* c = pb.colliders; c; c = c->nextOnBody_) {
        DestroyFixtures(*c);
        BuildFixtures(*c);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMatrix::IsValid(a) || !LayerMatrix::IsValid(b)) {
        Log::Error("layer collision: layers must be 0 to 31, not " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    if (layers_.Collides(a, b) == !ignore) return;
    layers_.SetCollides(a, b, !ignore);
    // Box2D asks the filter only when shapes come near; contacts that already exist are
    // filtered again only when told to.
    for (PhysicsBody* pb : bodies_) Refilter(*pb);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!LayerMatrix::IsValid(a) || !LayerMatrix::IsValid(b)) {
        Log::Error("layer collision: layers must be 0 to 31, not " + std::to_string(a) + " and " +
                   std::to_string(b));
        return false;
    }
    return !layers_.Collides(a, b);
}

}  // namespace platform
