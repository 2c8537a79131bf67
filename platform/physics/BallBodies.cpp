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
#include <bit>
#include <cfloat>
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
// Halvings of a sub-step that find the moment a ball reached a shape's outline: a
// sub-step of 0.09 units to under a ten-thousandth.
constexpr int kImpactHalvings = 10;
constexpr float kOnOutline = 1e-4f;
constexpr float kSameNormal = 0.9999f;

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

// Every proxy of Box2D's tree, in the order its query visits leaves (the query pushes both
// children of a node it enters and pops the second first; leaves it skips do not change
// the order of the others).
class ShapeLister {
public:
    ShapeLister(BallBodies& bodies, const b2BroadPhase& broadPhase)
        : bodies_(bodies), broadPhase_(broadPhase) {}
    bool QueryCallback(int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (f->GetShape()->GetChildCount() > 1) bodies_.listed_ = false;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), proxy->childIndex);
        // What the query asks of the shape, read once a step.
        const Collider* collider = ColliderOf(f);
        const bool sensor = f->IsSensor();
        // Moving Box2D bodies are not met; their triggers are.
        if (!sensor && f->GetBody()->GetType() == b2_dynamicBody) collider = nullptr;
        bodies_.shapes_.push_back({f, proxy->childIndex, box.lowerBound, box.upperBound, collider,
                                   collider ? &collider->gameObject() : nullptr, collider ? LayerOf(f) : 0,
                                   sensor});
        return true;
    }

private:
    BallBodies& bodies_;
    const b2BroadPhase& broadPhase_;
};

void BallBodies::ListShapes(const b2World& world) {
    shapes_.clear();
    listed_ = false;
    if (!useList_) return;
    if (shapes_.capacity() < size_t(world.GetProxyCount()))
        shapes_.reserve(2 * size_t(world.GetProxyCount()));
    listed_ = true;
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    ShapeLister lister(*this, broadPhase);
    b2AABB all;
    all.lowerBound.Set(-FLT_MAX, -FLT_MAX);
    all.upperBound.Set(FLT_MAX, FLT_MAX);
    broadPhase.Query(&lister, all);
    if (!listed_ || shapes_.empty()) {
        listed_ = false;
        return;
    }
    // A grid of cells of half a square's size over the boxes (moving bodies are in the
    // tree too, their boxes where the step left them).
    b2Vec2 lo = shapes_[0].lower, hi = shapes_[0].upper;
    for (const Shape& sh : shapes_) {
        lo = b2Min(lo, sh.lower);
        hi = b2Max(hi, sh.upper);
    }
    if (!(hi.x - lo.x < 1e6f && hi.y - lo.y < 1e6f)) {
        listed_ = false;  // something far away: a grid would not help
        return;
    }
    cell_ = 0.5f;
    gridX_ = lo.x;
    gridY_ = lo.y;
    cols_ = std::clamp(static_cast<int>((hi.x - lo.x) / cell_) + 1, 1, 256);
    rows_ = std::clamp(static_cast<int>((hi.y - lo.y) / cell_) + 1, 1, 256);
    cell_ = std::max((hi.x - lo.x) / float(cols_), (hi.y - lo.y) / float(rows_)) * 1.0001f + 1e-6f;
    // Shapes and queries find their columns through the same rounding, so a box that
    // meets a shape's always shares a column and a row with it.
    perCell_ = 1.0f / cell_;
    words_ = (shapes_.size() + 63) / 64;
    // Room to spare, so that the board moving a little (a grid a cell larger, a shape
    // more) does not ask for memory in a step.
    const size_t colWords = size_t(cols_) * words_, rowWords = size_t(rows_) * words_;
    if (colBits_.capacity() < colWords) colBits_.reserve(2 * colWords);
    if (rowBits_.capacity() < rowWords) rowBits_.reserve(2 * rowWords);
    colBits_.assign(colWords, 0);
    rowBits_.assign(rowWords, 0);
    for (size_t i = 0; i < shapes_.size(); ++i) {
        const Shape& sh = shapes_[i];
        const uint64_t bit = uint64_t(1) << (i % 64);
        const size_t word = i / 64;
        for (int c = ColOf(sh.lower.x), c1 = ColOf(sh.upper.x); c <= c1; ++c)
            colBits_[size_t(c) * words_ + word] |= bit;
        for (int r = RowOf(sh.lower.y), r1 = RowOf(sh.upper.y); r <= r1; ++r)
            rowBits_[size_t(r) * words_ + word] |= bit;
    }
}

int BallBodies::ColOf(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - gridX_) * perCell_)), 0, cols_ - 1);
}

int BallBodies::RowOf(float y) const {
    return std::clamp(static_cast<int>(std::floor((y - gridY_) * perCell_)), 0, rows_ - 1);
}

// The tree's query, from the list: the shapes whose box meets the query's, through the
// same tests as BallQuery, in the tree's order (the order of the bits).
void BallBodies::GatherFromList(const BallBody& ball, const b2AABB& box, const LayerMatrix& layers) {
    const int c0 = ColOf(box.lowerBound.x), c1 = ColOf(box.upperBound.x);
    const int r0 = RowOf(box.lowerBound.y), r1 = RowOf(box.upperBound.y);
    const GameObject* own = &ball.rigidbody->gameObject();
    for (size_t w = 0; w < words_; ++w) {
        uint64_t cols = 0, rows = 0;
        for (int c = c0; c <= c1; ++c) cols |= colBits_[size_t(c) * words_ + w];
        for (int r = r0; r <= r1; ++r) rows |= rowBits_[size_t(r) * words_ + w];
        for (uint64_t bits = cols & rows; bits; bits &= bits - 1) {
            const Shape& sh = shapes_[w * 64 + size_t(std::countr_zero(bits))];
            b2AABB shapeBox;
            shapeBox.lowerBound = sh.lower;
            shapeBox.upperBound = sh.upper;
            if (!b2TestOverlap(shapeBox, box)) continue;
            if (!sh.collider) continue;
            if (!layers.Collides(ball.layer, sh.layer)) continue;
            if (sh.owner == own) continue;
            candidates_.push_back({sh.fixture, sh.child, sh.sensor, sh.lower, sh.upper});
        }
    }
}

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
    if (balls_.empty()) return;
    ListShapes(world);
    for (BallBody& ball : balls_) Move(ball, dt, world, layers, contacts, triggers);
}

void BallBodies::Gather(const BallBody& ball, b2Vec2 center, float reach, const b2World& world,
                        const LayerMatrix& layers) {
    candidates_.clear();
    const float r = reach + ball.radius + kMargin;
    b2AABB box;
    box.lowerBound = center - b2Vec2(r, r);
    box.upperBound = center + b2Vec2(r, r);
    if (listed_) {
        GatherFromList(ball, box, layers);
        return;
    }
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
        struct Hit {
            b2Fixture* fixture;
            Vec2 normal, rel, otherVelocity;
            float vn, back;
        } first{};
        const Hit* hit = nullptr;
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
            b2Vec2 n = wm.normal;  // from the other shape toward the ball
            Vec2 normal = FromB2(n);
            const Vec2 otherVelocity = FromB2(body.GetLinearVelocityFromWorldPoint(wm.points[0]));
            const Vec2 rel = v - otherVelocity;
            float vn = Vec2::Dot(rel, normal);
            // How far inside the shape's true outline it is: polygons and edges carry
            // Box2D's skin of 0.01 units around them, and the contact begins at the skin,
            // but the ball bounces off the outline the player sees (and the bot aims at).
            const float skin = SkinOf(*c.fixture->GetShape());
            const float depth = wm.separations[0] + skin;
            float back = 0;
            if (depth < 0) {
                // A sub-step may take it most of a radius inside, and at a corner the
                // normal there is not the one it met: at the mouth of a gap narrower than
                // the ball it points along a side of the gap, and the ball bounces down
                // into it, or is pushed out into the square across. When it was clear of
                // the shape at the sub-step's start, the moment it reached the outline is
                // found by halving, and it meets the normal there.
                b2WorldManifold at;
                // Most hits are on a face, and backing by the depth lands on the outline
                // with the same normal: that is the moment of impact.
                const float guess = vn < 0 ? std::min(h, depth / vn) : 0.0f;
                xf.p = p - guess * ToB2(v);
                if (guess > 0 && Collide(*c.fixture, c.child, circle, xf, at) &&
                    std::fabs(at.separations[0] + skin) < kOnOutline && b2Dot(at.normal, n) > kSameNormal) {
                    back = guess;
                } else if (xf.p = p - h * ToB2(v);
                           !Collide(*c.fixture, c.child, circle, xf, at) || at.separations[0] + skin >= 0) {
                    float in = 0, out = h;
                    for (int i = 0; i < kImpactHalvings; ++i) {
                        const float mid = 0.5f * (in + out);
                        xf.p = p - mid * ToB2(v);
                        if (Collide(*c.fixture, c.child, circle, xf, at) && at.separations[0] + skin < 0)
                            in = mid;
                        else
                            out = mid;
                    }
                    xf.p = p - out * ToB2(v);
                    if (Collide(*c.fixture, c.child, circle, xf, at)) {
                        n = at.normal;
                        normal = FromB2(n);
                        vn = Vec2::Dot(rel, normal);
                        if (vn < 0) back = out;
                    }
                } else if (vn < 0) {
                    // Inside already: back by its depth (when it is coming in).
                    back = std::min(h, depth / vn);
                }
                xf.p = p;
            }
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
            // It bounces off the shape it met first in this sub-step (at the mouth of a gap
            // narrower than the ball it may be in both sides' shapes by now).
            if (!hit || back > hit->back) {
                hit = &first;
                first = {c.fixture, normal, rel, otherVelocity, vn, back};
            }
        }
        if (!hit) continue;
        // Bounce at the moment of impact, and on from there for the time that is left: the
        // next sub-step looks again along the new path before it goes far.
        p -= hit->back * ToB2(v);
        xf.p = p;
        left += hit->back;
        used -= hit->back * speed;
        const float bounce = std::max(ownBounce, hit->fixture->GetRestitution());
        const float friction = std::sqrt(ownFriction * hit->fixture->GetFriction());
        const float push = -(1 + bounce) * hit->vn;
        Vec2 tangent = hit->rel - hit->normal * hit->vn;
        const float slide = tangent.Length();
        Vec2 after = hit->rel + hit->normal * push;
        if (slide > 0) after -= tangent * (std::min(slide, friction * push) / slide);
        v = after + hit->otherVelocity;
        const float newSpeed = v.Length();
        if (newSpeed > speed * 1.0001f && used + newSpeed * left > gathered) {
            // Faster than it came in (a bounciness above 1, a moving collider): the
            // rest of the path may leave what was gathered.
            gathered = newSpeed * left;
            used = 0;
            Gather(ball, p, gathered, world, layers);
        }
        speed = newSpeed;
    }
    ball.position = FromB2(p) - ball.offset;
    if (ball.awake) ball.velocity = v;
    if (!ball.awake) return;  // keeps what it touched when it fell asleep
    ball.touchingCount = std::min(static_cast<int>(touchedNow_.size()), BallBody::kMaxTouching);
    std::copy_n(touchedNow_.begin(), ball.touchingCount, ball.touching);
}

}  // namespace platform
