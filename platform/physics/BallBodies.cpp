#include "platform/physics/BallBodies.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ContactBuffer.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerTracker.h"

namespace platform {
namespace {

// Room around the path for the shapes' skin (Box2D's polygon radius) and rounding.
constexpr float kMargin = 4 * b2_linearSlop;

Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

int LayerOf(b2Fixture* f) {
    return reinterpret_cast<const PhysicsBody*>(f->GetBody()->GetUserData().pointer)->layer;
}

// Box2D's collision of one child of a shape with the ball's circle; false when apart.
bool Collide(const b2Fixture& f, int child, const b2CircleShape& circle, const b2Transform& xfBall,
             b2WorldManifold& out) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    const b2Shape* shape = f.GetShape();
    b2Manifold m;
    switch (shape->GetType()) {
        case b2Shape::e_circle:
            b2CollideCircles(&m, static_cast<const b2CircleShape*>(shape), xf, &circle, xfBall);
            break;
        case b2Shape::e_polygon:
            b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(shape), xf, &circle, xfBall);
            break;
        case b2Shape::e_edge:
            b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(shape), xf, &circle, xfBall);
            break;
        case b2Shape::e_chain: {
            b2EdgeShape edge;
            static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
            b2CollideEdgeAndCircle(&m, &edge, xf, &circle, xfBall);
            break;
        }
        default:
            return false;
    }
    if (m.pointCount == 0) return false;
    out.Initialize(&m, xf, shape->m_radius, xfBall, circle.m_radius);
    return true;
}

float SkinOf(const b2Shape& shape) {
    return shape.GetType() == b2Shape::e_circle ? 0.0f : shape.m_radius;
}

bool Contains(const uint64_t* ids, int count, uint64_t id) {
    for (int i = 0; i < count; ++i)
        if (ids[i] == id) return true;
    return false;
}

}  // namespace

// The tree visit that lists what one ball may meet during its step.
class BallQuery : public b2QueryCallback {
public:
    BallQuery(BallBodies& bodies, const BallBody& ball, const b2AABB& box, const LayerMatrix& layers)
        : bodies_(bodies), ball_(ball), box_(box), layers_(layers) {}

    bool ReportFixture(b2Fixture* f) override {
        Collider* other = ColliderOf(f);
        if (!other) return true;
        const bool sensor = f->IsSensor();
        // Moving Box2D bodies are not met; their triggers are.
        if (!sensor && f->GetBody()->GetType() == b2_dynamicBody) return true;
        if (!layers_.Collides(ball_.layer, LayerOf(f))) return true;
        if (&other->gameObject() == &ball_.rigidbody->gameObject()) return true;
        const b2Shape* shape = f->GetShape();
        const int children = shape->GetChildCount();
        if (children > 1) {
            // The tree reports a chain once per child near the box: list its children once.
            for (const auto& c : bodies_.candidates_)
                if (c.fixture == f) return true;
        }
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int child = 0; child < children; ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, xf, child);
            if (!b2TestOverlap(box, box_)) continue;
            bodies_.candidates_.push_back({f, child, sensor, box.lowerBound, box.upperBound});
        }
        return true;
    }

private:
    BallBodies& bodies_;
    const BallBody& ball_;
    b2AABB box_;
    const LayerMatrix& layers_;
};

BallBodies::BallBodies() {
    balls_.reserve(1024);
    candidates_.reserve(256);
    touchedNow_.reserve(32);
    triggeredNow_.reserve(32);
}

int BallBodies::Add(Rigidbody2D& rigidbody) {
    BallBody ball;
    ball.rigidbody = &rigidbody;
    balls_.push_back(ball);
    return static_cast<int>(balls_.size()) - 1;
}

void BallBodies::Remove(int index) {
    const size_t i = static_cast<size_t>(index);
    if (i + 1 != balls_.size()) {
        balls_[i] = balls_.back();
        balls_[i].rigidbody->ballIndex_ = index;
    }
    balls_.pop_back();
}

void BallBodies::Step(float dt, const b2World& world, const LayerMatrix& layers, ContactBuffer& contacts,
                      TriggerTracker& triggers) {
    for (BallBody& ball : balls_) Move(ball, dt, world, layers, contacts, triggers);
}

void BallBodies::Gather(const BallBody& ball, b2Vec2 center, float reach, const b2World& world,
                        const LayerMatrix& layers) {
    candidates_.clear();
    const float r = reach + ball.radius + kMargin;
    b2AABB box;
    box.lowerBound = center - b2Vec2(r, r);
    box.upperBound = center + b2Vec2(r, r);
    BallQuery query(*this, ball, box, layers);
    world.QueryAABB(&query, box);
}

void BallBodies::Move(BallBody& ball, float dt, const b2World& world, const LayerMatrix& layers,
                      ContactBuffer& contacts, TriggerTracker& triggers) {
    Vec2 v = ball.awake ? ball.velocity : Vec2{};
    if (!ball.circle) {
        // No collider (switched off during a recall): the body just drifts with its velocity.
        ball.position += v * dt;
        ball.touchingCount = 0;
        return;
    }
    const float r = ball.radius;
    const float longest = kSubStepOfRadius * r;  // the longest sub-step, in distance
    float speed = v.Length();
    if (speed * dt > kMaxSubSteps * longest) {
        v = v * (kMaxSubSteps * longest / (speed * dt));
        speed = v.Length();
    }

    b2Vec2 p = ToB2(ball.position + ball.offset);
    float gathered = speed * dt;  // the path length the candidates cover from where they were gathered
    float used = 0;
    Gather(ball, p, gathered, world, layers);
    touchedNow_.clear();
    triggeredNow_.clear();

    const PhysicsMaterial2D* own = ball.circle->Material().get();
    const float ownBounce = own ? own->Bounciness() : 0.0f;
    const float ownFriction = own ? own->Friction() : 0.4f;
    Collider& self = *ball.circle;

    b2CircleShape circle;
    circle.m_radius = r;
    b2Transform xf;
    xf.q.SetIdentity();
    float left = dt;
    for (int step = 0; step < kMaxSubSteps && left > 0; ++step) {
        const float h = speed > 0 ? std::min(left, longest / speed) : left;
        p += h * ToB2(v);
        left -= h;
        used += h * speed;
        xf.p = p;
        for (const Candidate& c : candidates_) {
            if (p.x + r < c.lower.x || p.x - r > c.upper.x || p.y + r < c.lower.y || p.y - r > c.upper.y)
                continue;
            b2WorldManifold wm;
            if (!Collide(*c.fixture, c.child, circle, xf, wm)) continue;
            Collider& other = *ColliderOf(c.fixture);
            if (c.sensor) {
                if (std::find(triggeredNow_.begin(), triggeredNow_.end(), c.fixture) == triggeredNow_.end()) {
                    triggeredNow_.push_back(c.fixture);
                    triggers.FoundBall(other, self);
                }
                continue;
            }
            if (!ball.awake) continue;  // a sleeping ball begins nothing, as in Box2D
            const b2Body& body = *c.fixture->GetBody();
            const b2Vec2 n = wm.normal;  // from the other shape toward the ball
            const Vec2 normal = FromB2(n);
            const Vec2 otherVelocity = FromB2(body.GetLinearVelocityFromWorldPoint(wm.points[0]));
            const Vec2 rel = v - otherVelocity;
            const float vn = Vec2::Dot(rel, normal);
            // How far inside the shape's true outline it is: polygons and edges carry
            // Box2D's skin of 0.01 units around them, and the contact begins at the skin,
            // but the ball bounces off the outline the player sees (and the bot aims at).
            const float depth = wm.separations[0] + SkinOf(*c.fixture->GetShape());
            // Back to the moment of impact (when it is coming in and is there already).
            const float back = vn < 0 && depth < 0 ? std::min(h, depth / vn) : 0.0f;
            const uint64_t id = other.JoinId();
            if (!Contains(touchedNow_.data(), static_cast<int>(touchedNow_.size()), id)) {
                touchedNow_.push_back(id);
                if (!Contains(ball.touching, ball.touchingCount, id)) {
                    // Where the surfaces meet at the moment of impact.
                    const b2Vec2 point = back > 0 ? p - back * ToB2(v) - r * n : wm.points[0];
                    contacts.Add(other, self, FromB2(point), normal, otherVelocity, v);
                }
            }
            if (depth >= 0) continue;  // in the skin, not yet at the outline
            if (vn >= 0) {
                // Already leaving (or sliding): only step back out.
                p += -depth * n;
                xf.p = p;
                continue;
            }
            // Bounce, and on for the time that is left.
            p -= back * ToB2(v);
            const float bounce = std::max(ownBounce, c.fixture->GetRestitution());
            const float friction = std::sqrt(ownFriction * c.fixture->GetFriction());
            const float push = -(1 + bounce) * vn;
            Vec2 tangent = rel - normal * vn;
            const float slide = tangent.Length();
            Vec2 after = rel + normal * push;
            if (slide > 0) after -= tangent * (std::min(slide, friction * push) / slide);
            v = after + otherVelocity;
            p += back * ToB2(v);
            xf.p = p;
            const float newSpeed = v.Length();
            if (newSpeed > speed * 1.0001f && used + newSpeed * left > gathered) {
                // Faster than it came in (a bounciness above 1, a moving collider): the
                // rest of the path may leave what was gathered.
                gathered = newSpeed * left;
                used = 0;
                Gather(ball, p, gathered, world, layers);
            }
            speed = newSpeed;
            break;  // the candidate list may have changed; the next sub-step looks again
        }
    }
    ball.position = FromB2(p) - ball.offset;
    if (ball.awake) ball.velocity = v;
    if (!ball.awake) return;  // keeps what it touched when it fell asleep
    ball.touchingCount = std::min(static_cast<int>(touchedNow_.size()), BallBody::kMaxTouching);
    std::copy_n(touchedNow_.begin(), ball.touchingCount, ball.touching);
}

}  // namespace platform
