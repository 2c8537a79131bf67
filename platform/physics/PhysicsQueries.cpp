// The world's queries: the first hit along a ray, every collider overlapping a box, the
// first collider under a point. Each first builds what was switched on and moves what
// was moved since the last step, so a query made right after the board moved, or a
// piece was switched on, sees the scene as it is now.
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

// A ray longer than this is cut to it: the board is a few dozen units across.
constexpr float kMaxRayLength = 100000;

Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

bool Accepts(b2Fixture* f, uint32_t layerMask, bool hitTriggers) {
    if (f->IsSensor() && !hitTriggers) return false;
    return (layerMask >> ColliderOf(f)->gameObject().Layer()) & 1u;
}

// A ball body's circle where it is now, in world coordinates.
b2CircleShape BallCircle(const BallBody& ball) {
    b2CircleShape circle;
    circle.m_radius = ball.radius;
    circle.m_p = ToB2(ball.position + ball.offset);
    return circle;
}

b2Transform Identity() {
    b2Transform xf;
    xf.SetIdentity();
    return xf;
}

bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

class ClosestHit : public b2RayCastCallback {
public:
    ClosestHit(uint32_t layerMask, bool hitTriggers) : layerMask_(layerMask), hitTriggers_(hitTriggers) {}

    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Accepts(f, layerMask_, hitTriggers_)) return -1;  // look through it
        fixture = f;
        this->point = point;
        this->normal = normal;
        this->fraction = fraction;
        return fraction;  // only nearer hits from now on
    }

    b2Fixture* fixture = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
    float fraction = 1;

private:
    uint32_t layerMask_;
    bool hitTriggers_;
};

class ShapeOverlap : public b2QueryCallback {
public:
    ShapeOverlap(const b2Shape& shape, uint32_t layerMask, std::vector<Collider*>& out)
        : shape_(shape), layerMask_(layerMask), out_(out) {
        identity_.SetIdentity();
    }

    bool ReportFixture(b2Fixture* f) override {
        if (!Accepts(f, layerMask_, true)) return true;
        Collider* c = ColliderOf(f);
        // An edge collider is several fixtures; list it once.
        if (c->Fixtures().size() > 1 && std::find(out_.begin(), out_.end(), c) != out_.end()) return true;
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            if (b2TestOverlap(&shape_, 0, f->GetShape(), i, identity_, xf)) {
                out_.push_back(c);
                break;
            }
        }
        return true;
    }

private:
    const b2Shape& shape_;
    b2Transform identity_;
    uint32_t layerMask_;
    std::vector<Collider*>& out_;
};

class PointProbe : public b2QueryCallback {
public:
    PointProbe(b2Vec2 point, uint32_t layerMask, bool hitTriggers)
        : point_(point), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

    bool ReportFixture(b2Fixture* f) override {
        if (!Accepts(f, layerMask_, hitTriggers_) || !f->TestPoint(point_)) return true;
        found = ColliderOf(f);
        return false;
    }

    Collider* found = nullptr;

private:
    b2Vec2 point_;
    uint32_t layerMask_;
    bool hitTriggers_;
};

}  // namespace

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                  uint32_t layerMask, bool hitTriggers) {
    float length = direction.Length();
    if (!IsFinite(origin) || !(length > 1e-6f) || !std::isfinite(length) || std::isnan(distance)) {
        Log::Error("ray cast with a bad origin or direction ignored");
        return std::nullopt;
    }
    if (!(distance > 0)) return std::nullopt;
    Prepare();
    distance = std::min(distance, kMaxRayLength);
    Vec2 end = origin + direction / length * distance;
    ClosestHit hit(layerMask, hitTriggers);
    world_->RayCast(&hit, ToB2(origin), ToB2(end));
    Collider* c = hit.fixture ? ColliderOf(hit.fixture) : nullptr;
    // Ball bodies are not in Box2D's tree: each one in the mask is tried in turn.
    b2RayCastInput input{ToB2(origin), ToB2(end), hit.fraction};
    for (const BallBody& ball : balls_.All()) {
        if (!ball.circle || !((layerMask >> ball.layer) & 1u)) continue;
        b2RayCastOutput output;
        if (!BallCircle(ball).RayCast(&output, input, Identity(), 0)) continue;
        c = ball.circle;
        input.maxFraction = output.fraction;
        hit.fraction = output.fraction;
        hit.point = input.p1 + output.fraction * (input.p2 - input.p1);
        hit.normal = output.normal;
    }
    if (!c) return std::nullopt;
    return RaycastHit2D{FromB2(hit.point), FromB2(hit.normal), hit.fraction * distance, hit.fraction, c,
                        &c->gameObject()};
}

int PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                                std::vector<Collider*>& out) {
    out.clear();
    if (!IsFinite(center) || !(size.x > 0 && size.y > 0) || !IsFinite(size) || !std::isfinite(angleDegrees)) {
        Log::Error("box overlap of size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                   " ignored");
        return 0;
    }
    Prepare();
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2, ToB2(center), angleDegrees * kDegToRad);
    box.m_radius = 0;  // the query box itself has no skin: it covers exactly its size
    b2Transform identity;
    identity.SetIdentity();
    b2AABB bounds;
    box.ComputeAABB(&bounds, identity, 0);
    ShapeOverlap query(box, layerMask, out);
    world_->QueryAABB(&query, bounds);
    for (const BallBody& ball : balls_.All()) {
        if (!ball.circle || !((layerMask >> ball.layer) & 1u)) continue;
        const b2CircleShape circle = BallCircle(ball);
        if (b2TestOverlap(&box, 0, &circle, 0, identity, identity)) out.push_back(ball.circle);
    }
    return static_cast<int>(out.size());
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers) {
    if (!IsFinite(point)) {
        Log::Error("point overlap with a point that is not a number ignored");
        return nullptr;
    }
    Prepare();
    b2AABB bounds;
    bounds.lowerBound = ToB2(point) - b2Vec2(b2_epsilon, b2_epsilon);
    bounds.upperBound = ToB2(point) + b2Vec2(b2_epsilon, b2_epsilon);
    PointProbe probe(ToB2(point), layerMask, hitTriggers);
    world_->QueryAABB(&probe, bounds);
    if (probe.found) return probe.found;
    for (const BallBody& ball : balls_.All()) {
        if (!ball.circle || !((layerMask >> ball.layer) & 1u)) continue;
        if (BallCircle(ball).TestPoint(Identity(), ToB2(point))) return ball.circle;
    }
    return nullptr;
}

}  // namespace platform
