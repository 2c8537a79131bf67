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
// A centre this near a grown outline is on it: it meets the shape there when it moves in,
// and is clear of it when it moves along or away (a ball set down on the outline by its
// last bounce is not inside by a rounding error).
constexpr float kOnOutline = 1e-4f;
// Hits this near in distance are at the same moment: the ball bounces off their normals
// together (at the mouth of a gap narrower than the ball, off both corners at once).
constexpr float kSameMoment = 1e-5f;
// The shape list's grid: cells of a square's size.
constexpr float kCell = 0.7f;

Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

int LayerOf(b2Fixture* f) {
    return reinterpret_cast<const PhysicsBody*>(f->GetBody()->GetUserData().pointer)->layer;
}

bool Contains(const uint64_t* ids, int count, uint64_t id) {
    for (int i = 0; i < count; ++i)
        if (ids[i] == id) return true;
    return false;
}

bool Contains(const std::vector<uint64_t>& ids, uint64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// What a stretch of path p + t d, t in [0, end], meets of a shape grown by a radius.
struct Meeting {
    enum Kind { kNone, kHit, kTouch, kInside } kind = kNone;
    float t = 0;      // kHit: the fraction of the stretch where it reaches the grown outline
    b2Vec2 normal{};  // out of the shape, at the meeting (kHit, kInside)
    float depth = 0;  // kInside: how far inside the grown outline the start is
};

// Against a circle of radius grown (its centre c).
Meeting MeetCircle(b2Vec2 c, float grown, b2Vec2 p, b2Vec2 d, float end) {
    Meeting m;
    const b2Vec2 o = p - c;
    const float dist2 = b2Dot(o, o);
    const float half = b2Dot(o, d);
    if (dist2 <= (grown + kOnOutline) * (grown + kOnOutline)) {
        const float dist = std::sqrt(dist2);
        m.normal = dist > 0 ? (1 / dist) * o : b2Vec2(0, 1);
        if (dist < grown - kOnOutline) {
            m.kind = Meeting::kInside;
            m.depth = grown - dist;
        } else {
            m.kind = half < 0 ? Meeting::kHit : Meeting::kTouch;
        }
        return m;
    }
    if (half >= 0) return m;
    const float a = b2Dot(d, d);
    const float disc = half * half - a * (dist2 - grown * grown);
    if (disc < 0) return m;
    const float t = (-half - std::sqrt(disc)) / a;
    if (t > end) return m;
    m.kind = Meeting::kHit;
    m.t = std::max(t, 0.0f);
    m.normal = (1 / grown) * (o + m.t * d);
    return m;
}

// Against a convex outline (counter-clockwise vertices, outward face normals; two
// vertices are a two-sided segment) grown by a radius: its faces pushed out by the radius,
// joined by circles round its corners. The stretch is clipped against the pushed-out
// faces; where it comes in beyond a face's ends it is near a corner and meets that
// corner's circle or nothing (between a corner's two pushed-out faces, outside its circle,
// the only way into the grown shape is through the circle).
Meeting MeetConvex(const b2Vec2* v, const b2Vec2* n, int count, float grown, b2Vec2 p, b2Vec2 d, float end) {
    float most = -FLT_MAX, enter = -FLT_MAX, exit = FLT_MAX;
    int nearest = 0, entered = -1;
    for (int i = 0; i < count; ++i) {
        const float sep = b2Dot(n[i], p - v[i]) - grown;
        const float along = b2Dot(n[i], d);
        if (sep > most) most = sep, nearest = i;
        if (along < 0) {
            const float t = -sep / along;
            if (t > enter) enter = t, entered = i;
        } else if (along > 0) {
            exit = std::min(exit, -sep / along);
        } else if (sep > kOnOutline) {
            return {};  // outside this face and moving along it
        }
    }
    auto corner = [&](int face, b2Vec2 at) {
        const int next = face + 1 < count ? face + 1 : 0;
        const b2Vec2 e = v[next] - v[face];
        const float u = b2Dot(at - v[face], e);
        if (u < 0) return face;
        if (u > b2Dot(e, e)) return next;
        return -1;  // within the face's ends
    };
    Meeting m;
    if (most <= kOnOutline) {
        // Starting within the pushed-out faces: on or in the grown shape, or near a corner.
        const int c = corner(nearest, p);
        if (c >= 0) return MeetCircle(v[c], grown, p, d, end);
        m.normal = n[nearest];
        if (most < -kOnOutline) {
            m.kind = Meeting::kInside;
            m.depth = -most;
        } else {
            m.kind = b2Dot(n[nearest], d) < 0 ? Meeting::kHit : Meeting::kTouch;
        }
        return m;
    }
    if (entered < 0 || enter > exit || exit < 0 || enter > end) return m;
    const int c = corner(entered, p + enter * d);
    if (c >= 0) return MeetCircle(v[c], grown, p, d, end);
    m.kind = Meeting::kHit;
    m.t = enter;
    m.normal = n[entered];
    return m;
}

// Against an unturned box [lo, hi] grown by a radius: as MeetConvex, with the faces in
// the same order (bottom, right, top, left: a box's vertices from its lower left corner,
// counter-clockwise) and what they need worked out for the axes alone.
// The start's distances outside the box's faces, in that order: the same for the box
// grown by the skin and by the radius alone, so worked out once for both.
struct BoxGaps {
    float gap[4];
    BoxGaps(b2Vec2 lo, b2Vec2 hi, b2Vec2 p) : gap{lo.y - p.y, p.x - hi.x, p.y - hi.y, lo.x - p.x} {}
};

Meeting MeetBox(b2Vec2 lo, b2Vec2 hi, const BoxGaps& gaps, float grown, b2Vec2 p, b2Vec2 d, float end) {
    const float* gap = gaps.gap;
    const float sep[4] = {gap[0] - grown, gap[1] - grown, gap[2] - grown, gap[3] - grown};
    const float along[4] = {-d.y, d.x, d.y, -d.x};
    // Outside a face and not moving toward it: never in (what the clipping below finds
    // too, after its divisions). Most shapes a ball passes are left here.
    for (int i = 0; i < 4; ++i)
        if (sep[i] > kOnOutline && along[i] >= 0) return {};
    float most = -FLT_MAX, enter = -FLT_MAX, exit = FLT_MAX;
    int nearest = 0, entered = -1;
    for (int i = 0; i < 4; ++i) {
        if (sep[i] > most) most = sep[i], nearest = i;
        if (along[i] < 0) {
            const float t = -sep[i] / along[i];
            if (t > enter) enter = t, entered = i;
        } else if (along[i] > 0) {
            exit = std::min(exit, -sep[i] / along[i]);
        } else if (sep[i] > kOnOutline) {
            return {};
        }
    }
    static constexpr float kNormals[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // The corner a point on face i's line lies beyond, if any (beyond both ends of the
    // face cannot be).
    auto corner = [&](int face, b2Vec2 at, b2Vec2& out) {
        if (face == 0 || face == 2) {
            out.y = face == 0 ? lo.y : hi.y;
            if (at.x < lo.x) return out.x = lo.x, true;
            if (at.x > hi.x) return out.x = hi.x, true;
        } else {
            out.x = face == 1 ? hi.x : lo.x;
            if (at.y < lo.y) return out.y = lo.y, true;
            if (at.y > hi.y) return out.y = hi.y, true;
        }
        return false;
    };
    Meeting m;
    b2Vec2 c;
    if (most <= kOnOutline) {
        if (corner(nearest, p, c)) return MeetCircle(c, grown, p, d, end);
        m.normal.Set(kNormals[nearest][0], kNormals[nearest][1]);
        if (most < -kOnOutline) {
            m.kind = Meeting::kInside;
            m.depth = -most;
        } else {
            m.kind = along[nearest] < 0 ? Meeting::kHit : Meeting::kTouch;
        }
        return m;
    }
    if (entered < 0 || enter > exit || exit < 0 || enter > end) return m;
    if (corner(entered, p + enter * d, c)) return MeetCircle(c, grown, p, d, end);
    m.kind = Meeting::kHit;
    m.t = enter;
    m.normal.Set(kNormals[entered][0], kNormals[entered][1]);
    return m;
}

// An unturned box as Box2D makes it: four vertices from the lower left corner,
// counter-clockwise, on the axes.
bool IsBox(const b2PolygonShape& poly, const b2Rot& q) {
    if (poly.m_count != 4 || q.s != 0 || q.c != 1) return false;
    const b2Vec2* v = poly.m_vertices;
    return v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x && v[0].x < v[1].x &&
           v[0].y < v[3].y;
}

// The outline of a fixture's shape when it is an unturned box, at its body's place.
bool BoxOf(const b2Fixture& f, b2Vec2& lo, b2Vec2& hi) {
    if (f.GetShape()->GetType() != b2Shape::e_polygon) return false;
    const auto* poly = static_cast<const b2PolygonShape*>(f.GetShape());
    const b2Transform& xf = f.GetBody()->GetTransform();
    if (!IsBox(*poly, xf.q)) return false;
    lo = poly->m_vertices[0] + xf.p;
    hi = poly->m_vertices[2] + xf.p;
    return true;
}

// One child of a shape (at its body's place) against the stretch, in world units.
Meeting Meet(const b2Fixture& f, int child, float radius, bool sensor, b2Vec2 p, b2Vec2 d, float end) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    const b2Shape* shape = f.GetShape();
    // A ball bounces off the outline the player sees; a trigger is met where Box2D's
    // overlap test would (polygons and edges carry a skin of 0.01 units).
    const float skin = sensor ? shape->m_radius : 0.0f;
    // Most shapes are the board's squares and the walls: unturned boxes.
    if (b2Vec2 lo, hi; BoxOf(f, lo, hi)) return MeetBox(lo, hi, BoxGaps(lo, hi, p), radius + skin, p, d, end);
    const b2Vec2 lp = b2MulT(xf, p), ld = b2MulT(xf.q, d);
    Meeting m;
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            m = MeetCircle(circle->m_p, radius + circle->m_radius, lp, ld, end);
            break;
        }
        case b2Shape::e_polygon: {
            const auto* poly = static_cast<const b2PolygonShape*>(shape);
            m = MeetConvex(poly->m_vertices, poly->m_normals, poly->m_count, radius + skin, lp, ld, end);
            break;
        }
        case b2Shape::e_edge:
        case b2Shape::e_chain: {
            b2EdgeShape edge;
            const b2EdgeShape* e = &edge;
            if (shape->GetType() == b2Shape::e_edge)
                e = static_cast<const b2EdgeShape*>(shape);
            else
                static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
            const b2Vec2 v[2] = {e->m_vertex1, e->m_vertex2};
            b2Vec2 side = b2Cross(v[1] - v[0], 1.0f);
            side.Normalize();
            const b2Vec2 normals[2] = {side, -side};
            m = MeetConvex(v, normals, 2, radius + skin, lp, ld, end);
            break;
        }
        default:
            return m;
    }
    m.normal = b2Mul(xf.q, m.normal);
    return m;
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
        BallBodies::Shape sh{.fixture = f,
                             .owner = collider ? &collider->gameObject() : nullptr,
                             .joinId = collider ? collider->JoinId() : 0,
                             .boxLo = {},
                             .boxHi = {},
                             .skin = f->GetShape()->m_radius,
                             .child = proxy->childIndex,
                             .layer = collider ? LayerOf(f) : 0,
                             .sensor = sensor,
                             .box = false,
                             .lower = box.lowerBound,
                             .upper = box.upperBound,
                             .collider = collider};
        sh.box = BoxOf(*f, sh.boxLo, sh.boxHi);
        bodies_.shapes_.push_back(sh);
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
    // A grid over the boxes (moving bodies are in the tree too, their boxes where the
    // step left them), each cell listing the shapes a ball may meet whose box reaches into
    // it, in list order.
    b2Vec2 lo = shapes_[0].lower, hi = shapes_[0].upper;
    for (const Shape& sh : shapes_) {
        lo = b2Min(lo, sh.lower);
        hi = b2Max(hi, sh.upper);
    }
    if (!(hi.x - lo.x < 1e6f && hi.y - lo.y < 1e6f)) {
        listed_ = false;  // something far away: a grid would not help
        return;
    }
    cell_ = kCell;
    gridX_ = lo.x;
    gridY_ = lo.y;
    cols_ = std::clamp(static_cast<int>((hi.x - lo.x) / cell_) + 1, 1, 256);
    rows_ = std::clamp(static_cast<int>((hi.y - lo.y) / cell_) + 1, 1, 256);
    cell_ = std::max((hi.x - lo.x) / float(cols_), (hi.y - lo.y) / float(rows_)) * 1.0001f + 1e-6f;
    // Shapes and queries find their cells through the same rounding, so a box that meets
    // a shape's always shares a cell with it.
    perCell_ = 1.0f / cell_;
    // Room to spare, so that the board moving a little (a grid a cell larger, a shape
    // more) does not ask for memory in a step.
    const size_t cells = size_t(cols_) * size_t(rows_);
    if (cellStart_.capacity() < cells + 1) cellStart_.reserve(2 * (cells + 1));
    cellStart_.assign(cells + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        // Counts, then the lists in place.
        for (size_t i = 0; i < shapes_.size(); ++i) {
            const Shape& sh = shapes_[i];
            if (!sh.collider) continue;
            for (int r = RowOf(sh.lower.y), r1 = RowOf(sh.upper.y); r <= r1; ++r)
                for (int c = ColOf(sh.lower.x), c1 = ColOf(sh.upper.x); c <= c1; ++c) {
                    const size_t cell = size_t(r) * size_t(cols_) + size_t(c);
                    if (pass == 0)
                        ++cellStart_[cell + 1];
                    else
                        cellItems_[cellFill_[cell]++] = {sh.lower, sh.upper, static_cast<uint32_t>(i),
                                                         static_cast<uint16_t>(ColOf(sh.lower.x)),
                                                         static_cast<uint16_t>(RowOf(sh.lower.y))};
                }
        }
        if (pass == 0) {
            for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
            if (cellItems_.capacity() < cellStart_[cells]) cellItems_.reserve(2 * size_t(cellStart_[cells]));
            cellItems_.resize(cellStart_[cells]);
            if (cellFill_.capacity() < cells) cellFill_.reserve(2 * cells);
            cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
        }
    }
}

// Left of or below the grid is its first column or row: truncating, as rounding down
// would, clamps to it.
int BallBodies::ColOf(float x) const {
    return std::clamp(static_cast<int>((x - gridX_) * perCell_), 0, cols_ - 1);
}

int BallBodies::RowOf(float y) const {
    return std::clamp(static_cast<int>((y - gridY_) * perCell_), 0, rows_ - 1);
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
    ball.object = &rigidbody.gameObject();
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
                      TriggerTracker& triggers, uint64_t shapes) {
    if (balls_.empty()) return;
    if (shapes == 0 || shapes != listedAt_) {
        ListShapes(world);
        listedAt_ = shapes;
    }
    for (BallBody& ball : balls_) {
        Move(ball, dt, world, layers, contacts, triggers);
        // Its new pose goes to its transform while the ball is at hand, in place of a
        // second walk over every ball and its object after the pass.
        if (ball.awake) {
            PhysicsBody& body = ball.rigidbody->body_;
            body.WriteBack(ToB2(ball.position), body.angle);
        }
    }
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
    float speed = v.Length();
    b2Vec2 p = ToB2(ball.position + ball.offset);
    // Without the list: the tree's candidates for the whole step, gathered once (again
    // when a bounce makes it faster than the path they cover).
    float gathered = speed * dt, used = 0;
    if (!listed_) Gather(ball, p, gathered, world, layers);
    touchedNow_.clear();
    begunNow_.clear();
    triggeredNow_.clear();

    Collider& self = *ball.circle;
    const GameObject* ownObject = ball.object;

    struct Hit {
        b2Fixture* fixture;
        int child;
        float t;
        b2Vec2 normal;
        float depth;  // inside it at the start of the stretch: pushed out by this first
        uint64_t id;
    };
    Hit hits[kMaxHits];
    struct Graze {
        b2Fixture* fixture;
        float t;
        b2Vec2 normal;
        uint64_t id;
    };
    Graze grazes[kMaxHits];
    // Contact with a collider it touched: none while it stays against it (within the skin
    // from one step to the next), one a step otherwise.
    auto begin = [&](b2Fixture* fixture, uint64_t id, b2Vec2 centre, b2Vec2 normal, Vec2 velocity) {
        if (!Contains(touchedNow_, id)) touchedNow_.push_back(id);
        if (Contains(ball.touching, ball.touchingCount, id) || Contains(begunNow_, id)) return;
        begunNow_.push_back(id);
        const b2Vec2 point = centre - r * normal;
        contacts.AddOnce(*ColliderOf(fixture), self, FromB2(point), FromB2(normal),
                         FromB2(fixture->GetBody()->GetLinearVelocityFromWorldPoint(point)), velocity);
    };
    float left = dt;
    for (int bounce = 0; bounce < kMaxHits && left > 0; ++bounce) {
        const b2Vec2 d = left * ToB2(v);
        const b2Vec2 lo = b2Min(p, p + d) - b2Vec2(r, r), hi = b2Max(p, p + d) + b2Vec2(r, r);
        const float length = left * speed;
        const float same = length > 0 ? kSameMoment / length : 0.0f;
        float first = 1;  // of the stretch: the earliest meeting so far
        int count = 0, grazed = 0;
        // One shape child whose box meets the stretch's.
        auto visit = [&](b2Fixture* fixture, int child, bool sensor, const Shape* listed) {
            // The same meeting either way: a listed box is what Meet finds the fixture is.
            const bool box = listed && listed->box;
            const BoxGaps gaps = box ? BoxGaps(listed->boxLo, listed->boxHi, p) : BoxGaps({}, {}, {});
            auto meet = [&](bool asSensor, float end) {
                return box ? MeetBox(listed->boxLo, listed->boxHi, gaps, r + (asSensor ? listed->skin : 0.0f),
                                     p, d, end)
                           : Meet(*fixture, child, r, asSensor, p, d, end);
            };
            if (sensor) {
                if (std::find(triggeredNow_.begin(), triggeredNow_.end(), fixture) != triggeredNow_.end())
                    return;
                // Anywhere along the stretch, to where it stops (a trigger pushes nothing).
                if (meet(true, 1).kind == Meeting::kNone) return;
                triggeredNow_.push_back(fixture);
                triggers.FoundBall(*ColliderOf(fixture), self);
                return;
            }
            if (!ball.awake) return;  // a sleeping ball begins nothing, as in Box2D
            // A contact begins where Box2D's would, at the skin; the ball bounces off the
            // outline inside it.
            const Meeting skin = meet(true, first + same);
            if (skin.kind == Meeting::kNone) return;
            const uint64_t id = listed ? listed->joinId : ColliderOf(fixture)->JoinId();
            // A touch, with or without a bounce (those that bounce it begin theirs there).
            if (grazed < kMaxHits)
                grazes[grazed++] = {fixture, skin.kind == Meeting::kHit ? skin.t : 0.0f, skin.normal, id};
            const Meeting m = meet(false, first + same);
            if (m.kind == Meeting::kNone || m.kind == Meeting::kTouch) return;
            const float t = m.kind == Meeting::kHit ? m.t : 0.0f;
            if (t < first) {
                first = t;
                // Keep those still at the same moment as the earliest.
                int kept = 0;
                for (int i = 0; i < count; ++i)
                    if (hits[i].t <= first + same) hits[kept++] = hits[i];
                count = kept;
            }
            if (count < kMaxHits)
                hits[count++] = {fixture, child, t, m.normal, m.kind == Meeting::kInside ? m.depth : 0, id};
        };
        if (listed_) {
            const float sx0 = lo.x - kMargin, sx1 = hi.x + kMargin, sy0 = lo.y - kMargin,
                        sy1 = hi.y + kMargin;
            const int c0 = ColOf(lo.x - kMargin), c1 = ColOf(hi.x + kMargin);
            const int r0 = RowOf(lo.y - kMargin), r1 = RowOf(hi.y + kMargin);
            for (int row = r0; row <= r1; ++row) {
                const uint32_t* start = &cellStart_[size_t(row) * size_t(cols_)];
                for (int col = c0; col <= c1; ++col) {
                    for (uint32_t k = start[col], e = start[col + 1]; k < e; ++k) {
                        const CellItem& item = cellItems_[k];
                        // Met once, in the first of its cells the walk comes to, if its box
                        // meets the stretch's (tested whole: which way it goes is hard to
                        // guess).
                        const unsigned skip = unsigned(col != std::max(int(item.col), c0)) |
                                              unsigned(row != std::max(int(item.row), r0)) |
                                              unsigned(sx1 < item.lower.x) | unsigned(sx0 > item.upper.x) |
                                              unsigned(sy1 < item.lower.y) | unsigned(sy0 > item.upper.y);
                        if (skip) continue;
                        const Shape& sh = shapes_[item.shape];
                        if (!layers.Collides(ball.layer, sh.layer) || sh.owner == ownObject) continue;
                        visit(sh.fixture, sh.child, sh.sensor, &sh);
                    }
                }
            }
        } else {
            for (const Candidate& c : candidates_) {
                if (hi.x + kMargin < c.lower.x || lo.x - kMargin > c.upper.x || hi.y + kMargin < c.lower.y ||
                    lo.y - kMargin > c.upper.y)
                    continue;
                visit(c.fixture, c.child, c.sensor, nullptr);
            }
        }
        // The same whichever order the shapes came in: those met at the earliest moment,
        // by collider and child, and those touched through the skin before it (or
        // anywhere along a stretch with no bounce) that it does not bounce off, by collider.
        int kept = 0;
        for (int i = 0; i < count; ++i)
            if (hits[i].t <= first + same) hits[kept++] = hits[i];
        count = kept;
        std::sort(hits, hits + count,
                  [](const Hit& a, const Hit& b) { return a.id != b.id ? a.id < b.id : a.child < b.child; });
        int touches = 0;
        for (int i = 0; i < grazed; ++i) {
            const Graze& g = grazes[i];
            if (g.t > first + same) continue;
            if (std::any_of(hits, hits + count, [&](const Hit& h) { return h.id == g.id; })) continue;
            grazes[touches++] = g;
        }
        std::sort(grazes, grazes + touches, [](const Graze& a, const Graze& b) { return a.id < b.id; });
        for (int i = 0; i < touches; ++i)
            begin(grazes[i].fixture, grazes[i].id, p + grazes[i].t * d, grazes[i].normal, v);
        if (count == 0) {
            p += d;
            break;
        }
        // To the moment of impact, out of whatever it started inside, and off the normals
        // it met there together (the corners of a gap it cannot enter: straight back out).
        p += first * d;
        left -= first * left;
        used += first * length;
        b2Vec2 sum(0, 0);
        for (int i = 0; i < count; ++i) {
            p += hits[i].depth * hits[i].normal;
            sum += hits[i].normal;
        }
        if (sum.Normalize() < b2_epsilon) sum = hits[0].normal;
        const b2Fixture& with = *hits[0].fixture;
        const Vec2 normal = FromB2(sum);
        const Vec2 otherVelocity = FromB2(with.GetBody()->GetLinearVelocityFromWorldPoint(p - r * sum));
        const Vec2 rel = v - otherVelocity;
        const float vn = Vec2::Dot(rel, normal);
        const Vec2 before = v;
        if (vn < 0) {
            const PhysicsMaterial2D* own = self.Material().get();
            const float ownBounce = own ? own->Bounciness() : 0.0f;
            const float ownFriction = own ? own->Friction() : 0.4f;
            const float bounceOf = std::max(ownBounce, with.GetRestitution());
            const float friction = std::sqrt(ownFriction * with.GetFriction());
            const float push = -(1 + bounceOf) * vn;
            Vec2 tangent = rel - normal * vn;
            const float slide = tangent.Length();
            Vec2 after = rel + normal * push;
            if (slide > 0) after -= tangent * (std::min(slide, friction * push) / slide);
            v = after + otherVelocity;
        }
        for (int i = 0; i < count; ++i) begin(hits[i].fixture, hits[i].id, p, hits[i].normal, before);
        const float newSpeed = v.Length();
        if (!listed_ && newSpeed > speed * 1.0001f && used + newSpeed * left > gathered) {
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
