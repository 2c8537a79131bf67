// Components joining and leaving the world. Joining only queues: bodies and shapes are
// built at the next step or query (Flush), when all of an object's components have
// entered, so a collider added before its object's Rigidbody2D still lands on that body
// without a detour through a static body of its own. Leaving takes effect at once.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeBuilder.h"

namespace platform {

// Moves colliders and rigidbodies between three states: outside the world, joined but queued, and
// built. Flush turns the queues into Box2D bodies and fixtures or into ball bodies, and
// RemoveShapes undoes that for one collider, so rehoming a collider is RemoveShapes followed by
// Queue. World lists and pending queues are plain vectors whose members store their own index,
// which makes removal constant time but means an index and its slot must change together. Velocity
// and wakefulness are copied back to a rigidbody before its simulated body goes, so it resumes
// with them when rebuilt.
void PhysicsWorld::Join(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    // A fresh id for each join is what lets a HeldCollider recorded before a leave and rejoin read
    // as empty afterwards.
    c.joinId_ = nextJoinId_++;
    c.memberIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    Queue(c);
}

void PhysicsWorld::Leave(Collider& c) {
    if (c.world_ != this) return;
    Unqueue(c);
    RemoveShapes(c);
    // Swap removal: with four members, removing index 1 moves the one at 3 into slot 1 and
    // corrects its index. When c is itself last it is assigned to itself, so its index may be
    // cleared only after the pop.
    colliders_[c.memberIndex_] = colliders_.back();
    colliders_[c.memberIndex_]->memberIndex_ = c.memberIndex_;
    colliders_.pop_back();
    c.memberIndex_ = -1;
    c.world_ = nullptr;
    c.joinId_ = 0;
}

// Keeps the join id, since the collider never leaves the world and events already recorded for it
// stay valid. One already queued has nothing built, so the coming build picks up its new values
// anyway.
void PhysicsWorld::Reshape(Collider& c) {
    if (c.world_ != this || c.pendingIndex_ >= 0) return;
    RemoveShapes(c);
    Queue(c);
}

void PhysicsWorld::Join(Rigidbody2D& rb) {
    if (rb.world_) return;
    rb.world_ = this;
    rb.memberIndex_ = static_cast<int>(rigidbodies_.size());
    rigidbodies_.push_back(&rb);
    rb.pendingIndex_ = static_cast<int>(pendingBodies_.size());
    pendingBodies_.push_back(&rb);
}

// The rigidbody may be pending, a ball or a Box2D body, and each state is undone separately. World
// lists are updated last.
void PhysicsWorld::Leave(Rigidbody2D& rb) {
    if (rb.world_ != this) return;
    if (rb.pendingIndex_ >= 0) {
        pendingBodies_[rb.pendingIndex_] = nullptr;
        rb.pendingIndex_ = -1;
    }
    if (rb.ballIndex_ >= 0) {
        const BallBody& ball = balls_[rb.ballIndex_];
        rb.velocity_ = ball.velocity;
        rb.awake_ = ball.awake;
        // RemoveShapes unlinks the head each time, which ends the loop. It also looks the ball up
        // through ballIndex_, so this has to finish before the ball is removed.
        while (Collider* c = rb.body_.colliders) {
            RemoveShapes(*c);
            Queue(*c);
        }
        balls_.Remove(rb.ballIndex_);
        rb.ballIndex_ = -1;
    }
    if (b2Body* body = rb.body_.body) {
        rb.velocity_ = FromB2(body->GetLinearVelocity());
        rb.awake_ = body->IsAwake();
        // Colliders that stay in the world fall back to static bodies of their own.
        while (Collider* c = rb.body_.colliders) {
            RemoveShapes(*c);
            Queue(*c);
        }
        DestroyBody(rb.body_);
    }
    rigidbodies_[rb.memberIndex_] = rigidbodies_.back();
    rigidbodies_[rb.memberIndex_]->memberIndex_ = rb.memberIndex_;
    rigidbodies_.pop_back();
    rb.memberIndex_ = -1;
    rb.world_ = nullptr;
}

void PhysicsWorld::Queue(Collider& c) {
    if (c.pendingIndex_ >= 0) return;
    c.pendingIndex_ = static_cast<int>(pendingColliders_.size());
    pendingColliders_.push_back(&c);
}

// Blanks the slot instead of erasing it, so the indices held by other queued colliders stay right:
// unqueuing slot 1 of 0, 1, 2 leaves 0, null, 2. Flush skips the blanks.
void PhysicsWorld::Unqueue(Collider& c) {
    if (c.pendingIndex_ < 0) return;
    pendingColliders_[c.pendingIndex_] = nullptr;
    c.pendingIndex_ = -1;
}

void PhysicsWorld::Flush() {
    // Box2D forbids creating bodies or fixtures while it is stepping. The queues are left intact
    // for a later Flush.
    if (world_->IsLocked()) return;
    // Rigidbodies come before colliders: AddShapes only finds one that is already built, and
    // CreateRigidbody may queue colliders that the second loop then builds in the same call.
    if (!pendingBodies_.empty()) {
        for (Rigidbody2D* rb : pendingBodies_) {
            if (!rb) continue;
            rb->pendingIndex_ = -1;
            CreateRigidbody(*rb);
        }
        pendingBodies_.clear();
    }
    // Index loop: nothing below queues more, but keep it safe if that changes.
    for (size_t i = 0; i < pendingColliders_.size(); ++i) {
        Collider* c = pendingColliders_[i];
        if (!c) continue;
        c->pendingIndex_ = -1;
        AddShapes(*c);
    }
    pendingColliders_.clear();
}

void PhysicsWorld::CreateRigidbody(Rigidbody2D& rb) {
    // The ball flag counts only for a dynamic body; a kinematic or static one gets an ordinary
    // Box2D body.
    if (rb.ballBody_ && rb.type_ == BodyType::Dynamic)
        CreateBall(rb);
    else
        CreateBody(rb.body_, rb.gameObject(), &rb);
    // Colliders of the object already standing on static bodies of their own move over.
    for (const auto& component : rb.gameObject().Components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (c && c->world_ == this && c->body_ == &c->ownBody_) {
            RemoveShapes(*c);
            Queue(*c);
        }
    }
}

// Takes the first built rigidbody in component order, and gives the collider a static body of its
// own when there is none.
void PhysicsWorld::AddShapes(Collider& c) {
    PhysicsBody* target = nullptr;
    for (const auto& component : c.gameObject().Components()) {
        auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
        if (rb && rb->world_ == this && rb->ballIndex_ >= 0) {
            AttachToBall(c, *rb);
            return;
        }
        if (rb && rb->world_ == this && rb->body_.body) {
            target = &rb->body_;
            break;
        }
    }
    if (!target) {
        CreateBody(c.ownBody_, c.gameObject(), nullptr);
        target = &c.ownBody_;
    }
    // Must be set before BuildFixtures, which reads the Box2D body and the scale through it.
    c.body_ = target;
    c.nextOnBody_ = target->colliders;
    target->colliders = &c;
    BuildFixtures(c);
}

void PhysicsWorld::RemoveShapes(Collider& c) {
    PhysicsBody* pb = c.body_;
    if (!pb) return;
    if (Rigidbody2D* rb = c.onBall_) {
        BallBody& ball = balls_[rb->ballIndex_];
        if (ball.circle == &c) {
            ball.circle = nullptr;
            ball.touchingCount = 0;
        }
        c.onBall_ = nullptr;
    }
    // Fixtures go before the body: Box2D frees a body's fixtures with it, which would leave
    // fixtures_ dangling.
    DestroyFixtures(c);
    for (Collider** link = &pb->colliders; *link; link = &(*link)->nextOnBody_) {
        if (*link == &c) {
            *link = c.nextOnBody_;
            break;
        }
    }
    c.nextOnBody_ = nullptr;
    c.body_ = nullptr;
    if (pb == &c.ownBody_) DestroyBody(*pb);
}

void PhysicsWorld::BuildFixtures(Collider& c) {
    ++shapesVersion_;
    ShapeBuilder builder(*c.body_->body, c, c.fixtures_, c.body_->scale);
    c.BuildShapes(builder);
    // A shape that produced no fixtures is registered neither as trigger nor as material user,
    // matching the early return in DestroyFixtures.
    if (c.fixtures_.empty()) return;
    if (c.isTrigger_) triggers_.Add(c);
    if (c.material_) c.material_->AddUser(&c);
}

void PhysicsWorld::DestroyFixtures(Collider& c) {
    if (c.fixtures_.empty()) return;
    ++shapesVersion_;
    b2Body* body = c.body_->body;
    for (b2Fixture* f : c.fixtures_) body->DestroyFixture(f);
    c.fixtures_.clear();  // keeps its capacity: pooled objects come back without allocating
    triggers_.Remove(c);
    if (c.material_) c.material_->RemoveUser(&c);
}

void PhysicsWorld::CreateBody(PhysicsBody& pb, GameObject& object, Rigidbody2D* rb) {
    pb.object = &object;
    pb.rigidbody = rb;
    pb.colliders = nullptr;
    pb.layer = object.Layer();
    pb.stamp.Refresh(object);
    pb.ReadChain(pb.position, pb.angle, pb.scale);

    b2BodyDef def;
    def.type = rb ? ToB2(rb->type_) : b2_staticBody;
    def.position = pb.position;
    def.angle = pb.angle;
    def.gravityScale = 0;
    if (rb) {
        def.linearVelocity = ToB2(rb->velocity_);
        def.awake = rb->awake_;
        def.bullet = rb->bullet_;
        def.fixedRotation = rb->fixedRotation_;
        def.linearDamping = rb->linearDamping_;
    }
    // Box2D keeps this address, so the PhysicsBody must not move in memory while its body exists.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&pb);
    pb.body = world_->CreateBody(&def);
    ++shapesVersion_;
    pb.listIndex = static_cast<int>(bodies_.size());
    bodies_.push_back(&pb);
}

void PhysicsWorld::DestroyBody(PhysicsBody& pb) {
    if (!pb.body) return;
    int i = pb.listIndex;
    bodies_[i] = bodies_.back();
    bodies_[i]->listIndex = i;
    bodies_.pop_back();
    world_->DestroyBody(pb.body);
    ++shapesVersion_;
    pb.body = nullptr;
    pb.listIndex = -1;
    pb.colliders = nullptr;
}

void PhysicsWorld::CreateBall(Rigidbody2D& rb) {
    PhysicsBody& pb = rb.body_;
    GameObject& object = rb.gameObject();
    pb.object = &object;
    pb.rigidbody = &rb;
    pb.colliders = nullptr;
    pb.layer = object.Layer();
    pb.stamp.Refresh(object);
    pb.ReadChain(pb.position, pb.angle, pb.scale);
    rb.ballIndex_ = balls_.Add(rb);
    BallBody& ball = balls_[rb.ballIndex_];
    ball.position = FromB2(pb.position);
    ball.velocity = rb.velocity_;
    ball.awake = rb.awake_;
    ball.layer = pb.layer;
}

// A refused collider stays a member of the world but has no body and is not queued; it gets no
// static body instead. Only queuing it again, as Reshape does, retries it.
void PhysicsWorld::AttachToBall(Collider& c, Rigidbody2D& rb) {
    BallBody& ball = balls_[rb.ballIndex_];
    auto* circle = dynamic_cast<CircleCollider2D*>(&c);
    if (!circle || c.isTrigger_ || (ball.circle && ball.circle != circle)) {
        Log::Error("collider on " + c.gameObject().Name() +
                   " left out of physics: a ball body carries one circle, and not a trigger");
        return;
    }
    const PhysicsBody& pb = rb.body_;
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, -3)
    // gives 1.5.
    const float r = circle->Radius() * std::max(std::fabs(pb.scale.x), std::fabs(pb.scale.y));
    const Vec2 scaled{c.offset_.x * pb.scale.x, c.offset_.y * pb.scale.y};
    // Written as a negated comparison so that a NaN radius fails too.
    if (!(r > b2_linearSlop) || !std::isfinite(r) || !std::isfinite(scaled.x) || !std::isfinite(scaled.y)) {
        Log::Error("collider on " + c.gameObject().Name() + " left out of physics: circle radius " +
                   std::to_string(r) + " is too small or not a number");
        return;
    }
    ball.circle = circle;
    ball.radius = r;
    // Turned into world axes here, because the queries add it to the ball's position without
    // rotating: a scaled offset of (2, 0) at 90 degrees becomes (0, 2).
    ball.offset = FromB2(b2Mul(b2Rot(pb.angle), ToB2(scaled)));
    ball.touchingCount = 0;
    c.body_ = &rb.body_;
    c.nextOnBody_ = rb.body_.colliders;
    rb.body_.colliders = &c;
    c.onBall_ = &rb;
}

// Makes every member forget the world without destroying Box2D objects one by one. The Box2D
// bodies must still be alive on entry, as velocities are read from them.
void PhysicsWorld::DetachAll() {
    for (Collider* c : colliders_) {
        if (c->material_) c->material_->RemoveUser(c);
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->nextOnBody_ = nullptr;
        c->onBall_ = nullptr;
        c->ownBody_.body = nullptr;
        c->ownBody_.colliders = nullptr;
        c->ownBody_.listIndex = -1;
        c->world_ = nullptr;
        c->joinId_ = 0;
        c->memberIndex_ = c->pendingIndex_ = c->triggerIndex_ = -1;
    }
    for (Rigidbody2D* rb : rigidbodies_) {
        if (rb->ballIndex_ >= 0) {
            rb->velocity_ = balls_[rb->ballIndex_].velocity;
            rb->awake_ = balls_[rb->ballIndex_].awake;
            rb->ballIndex_ = -1;
        }
        if (b2Body* body = rb->body_.body) {
            rb->velocity_ = FromB2(body->GetLinearVelocity());
            rb->awake_ = body->IsAwake();
        }
        rb->body_.body = nullptr;
        rb->body_.colliders = nullptr;
        rb->body_.listIndex = -1;
        rb->world_ = nullptr;
        rb->memberIndex_ = rb->pendingIndex_ = -1;
    }
    colliders_.clear();
    rigidbodies_.clear();
    pendingColliders_.clear();
    pendingBodies_.clear();
    bodies_.clear();
    balls_.All().clear();
}

}  // namespace platform
