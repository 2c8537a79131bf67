#pragma once
// Engine side. The world's ball bodies: small fast circles kept out of Box2D in one flat
// array (see Rigidbody2D::SetBallBody). Each step a ball asks Box2D's tree once for the
// static and kinematic shapes near the path it can cover, then moves in sub-steps no
// longer than 0.9 of its radius, so its centre never crosses a surface whatever the
// speed: at every sub-step it either stays clear or touches, and a touch is resolved at
// the moment of impact (backed up along the path, reflected with the mixed bounciness
// and friction, moved on for the time that is left). Touches are found with Box2D's own
// collision functions; a contact begins where Box2D's would (at the 0.01-unit skin of
// polygons and edges), and the ball bounces off the true outline inside it.
//
// Contacts begin once per touch, as with Box2D's contacts: a ball that stays against a
// collider (sliding along a wall) does not begin again until it has left it. Triggers
// the ball passes are reported to the trigger tracker from every sub-step, so a fast
// ball cannot skip a pickup between two steps.
//
// Ball bodies never meet one another, nor dynamic Box2D bodies: they are for volleys of
// balls that only meet the board. A ball body carries one circle that is not a trigger.
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "platform/foundation/Math.h"

class b2Fixture;
class b2World;

namespace platform {

class CircleCollider2D;
class Collider;
class ContactBuffer;
class GameObject;
class LayerMatrix;
class Rigidbody2D;
class TriggerTracker;

struct BallBody {
    static constexpr int kMaxTouching = 6;

    Rigidbody2D* rigidbody = nullptr;
    CircleCollider2D* circle = nullptr;  // nullptr: no collider in the world (recalled ball)
    Vec2 position{};                     // the body's origin, world
    Vec2 velocity{};
    Vec2 offset{};     // the circle's centre from the origin, world units
    float radius = 0;  // world units
    int layer = 0;
    bool awake = true;
    // Join ids of the colliders touched in the last step: they begin no new contact.
    uint64_t touching[kMaxTouching] = {};
    int touchingCount = 0;
};

class BallBodies {
public:
    // Bounces per step at most; a ball that would bounce more stops where the last left
    // it until the next step (only a ball wedged between shapes comes near it).
    static constexpr int kMaxHits = 16;

    BallBodies();

    int Add(Rigidbody2D& rigidbody);  // its index
    // Swap-removes; the moved ball's rigidbody learns its new index.
    void Remove(int index);
    BallBody& operator[](int index) { return balls_[static_cast<size_t>(index)]; }
    const BallBody& operator[](int index) const { return balls_[static_cast<size_t>(index)]; }
    int Count() const { return static_cast<int>(balls_.size()); }
    std::vector<BallBody>& All() { return balls_; }
    // Off: each query goes to Box2D's tree (the list gives the same candidates, faster).
    void SetShapeList(bool on) { useList_ = on; }

    // Moves every awake ball through one step of dt, colliding with the world's static
    // and kinematic shapes; records contacts begun and triggers overlapped.
    void Step(float dt, const b2World& world, const LayerMatrix& layers, ContactBuffer& contacts,
              TriggerTracker& triggers);

private:
    friend class BallQuery;
    struct Candidate {
        b2Fixture* fixture;
        int child;
        bool sensor;
        b2Vec2 lower, upper;  // the child's box, grown by nothing: tested against the ball's
    };
    // What Box2D's tree holds, listed once a step for the balls' queries: each proxy's
    // shape child with its box, in the order the tree's query visits them, with what the
    // query's tests read of it (nothing a step changes). A query then lists the same
    // candidates in the same order as the tree's.
    struct Shape {
        b2Fixture* fixture;
        int child;
        b2Vec2 lower, upper;
        const Collider* collider;  // nullptr: no ball meets it (no collider, a moving body's)
        const GameObject* owner;
        int layer;
        bool sensor;
    };
    friend class ShapeLister;
    void ListShapes(const b2World& world);
    void GatherFromList(const BallBody& ball, const b2AABB& box, const LayerMatrix& layers);
    int ColOf(float x) const;
    int RowOf(float y) const;

    void Move(BallBody& ball, float dt, const b2World& world, const LayerMatrix& layers,
              ContactBuffer& contacts, TriggerTracker& triggers);
    void Gather(const BallBody& ball, b2Vec2 center, float reach, const b2World& world,
                const LayerMatrix& layers);

    std::vector<BallBody> balls_;
    std::vector<Candidate> candidates_;
    std::vector<uint64_t> touchedNow_;      // this step, for the ball being moved
    std::vector<uint64_t> begunNow_;        // contacts begun this step, likewise
    std::vector<b2Fixture*> triggeredNow_;  // sensors reported this step, likewise

    std::vector<Shape> shapes_;
    bool useList_ = true;
    bool listed_ = false;  // false: a chain's children share a fixture; the tree is asked
    // The list's shapes by column and by row of a grid over their boxes, as bit sets in
    // list order (words_ words a column or row): a shape is a candidate of a query when
    // its bit is in one of the query's columns and one of its rows.
    float gridX_ = 0, gridY_ = 0, cell_ = 1, perCell_ = 1;
    int cols_ = 0, rows_ = 0;
    size_t words_ = 0;
    std::vector<uint64_t> colBits_;
    std::vector<uint64_t> rowBits_;
};

}  // namespace platform
