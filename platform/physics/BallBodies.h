#pragma once
// Engine side. The world's ball bodies: small fast circles kept out of Box2D in one flat
// array (see Rigidbody2D::SetBallBody). Each step a ball's path is swept exactly against
// the static and kinematic shapes near it, each grown by the ball's radius (faces pushed
// out, circles round the corners): the earliest hit is the moment of impact, where the
// ball is reflected with the mixed bounciness and friction and goes on along the new
// path for the time that is left, up to kMaxHits hits a step. So its centre never
// crosses a surface whatever the speed. Hits at the same moment (the two corners at the
// mouth of a gap narrower than the ball) bounce it off their normals together. The
// shapes near a stretch of path come from a grid over a list of Box2D's shapes made once
// a step, or from Box2D's tree when there is no list. The ball bounces off the true
// outline of polygons and edges, inside Box2D's skin of 0.01 units.
//
// Contacts begin where Box2D's would: when the ball comes within the skin, so also a ball
// that passes through the skin without reaching the outline touches the collider. One
// contact a touch: not again while the ball stays against the collider (within the skin
// from one step to the next, sliding along a wall). Triggers are met anywhere along the
// path (with Box2D's skin, as its overlap test would), so a fast ball cannot skip a
// pickup between two steps.
//
// Ball bodies never meet one another, nor dynamic Box2D bodies: they are for volleys of
// balls that only meet the board. A ball body carries one circle that is not a trigger.
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstddef>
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

// What the pass reads of a ball in flight that touches nothing fills the first cache line
// of its record; the colliders it touches, the second.
struct alignas(64) BallBody {
    static constexpr int kMaxTouching = 6;

    Rigidbody2D* rigidbody = nullptr;
    const GameObject* object = nullptr;  // the rigidbody's
    CircleCollider2D* circle = nullptr;  // nullptr: no collider in the world (recalled ball)
    Vec2 position{};                     // the body's origin, world
    Vec2 velocity{};
    Vec2 offset{};     // the circle's centre from the origin, world units
    float radius = 0;  // world units
    int layer = 0;
    bool awake = true;
    int touchingCount = 0;
    // Join ids of the colliders touched in the last step: they begin no new contact. The
    // second cache line, on every target (the first line is full with 8-byte pointers).
    alignas(64) uint64_t touching[kMaxTouching] = {};
};
static_assert(offsetof(BallBody, touching) == 64 && sizeof(BallBody) == 128);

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
    void SetShapeList(bool on) {
        useList_ = on;
        listedAt_ = 0;
    }

    // Moves every awake ball through one step of dt, colliding with the world's static
    // and kinematic shapes, and writes each one's new pose to its object's transform;
    // records contacts begun and triggers overlapped. shapes: a
    // count of the changes to what Box2D holds, the same as the last step's when nothing
    // changed (the shape list is kept), 0 when it cannot tell (made again).
    void Step(float dt, const b2World& world, const LayerMatrix& layers, ContactBuffer& contacts,
              TriggerTracker& triggers, uint64_t shapes = 0);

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
    // What the balls' pass reads of a shape comes first, in one cache line; what making
    // the grid reads, after it.
    struct alignas(64) Shape {
        b2Fixture* fixture;
        const GameObject* owner;
        uint64_t joinId;      // its collider's (the list is made again when one leaves)
        b2Vec2 boxLo, boxHi;  // an unturned box's outline
        float skin;           // Box2D's skin round it
        int child;
        int layer;
        bool sensor;
        bool box;  // an unturned box: met through boxLo, boxHi and skin, not the fixture
        b2Vec2 lower, upper;
        const Collider* collider;  // nullptr: no ball meets it (no collider, a moving body's)
    };
    friend class ShapeLister;
    void ListShapes(const b2World& world);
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
    bool listed_ = false;    // false: a chain's children share a fixture; the tree is asked
    uint64_t listedAt_ = 0;  // Step's count of changes when the list was made; 0: none
    // The list's shapes a ball may meet, by cell of a grid over their boxes: cell c's
    // are cellItems_[cellStart_[c], cellStart_[c + 1]), in list order. A stretch of path
    // visits the cells its box covers, each shape whose box meets its own once: in the
    // first of the shape's cells it comes to (row by row, each column by column).
    float gridX_ = 0, gridY_ = 0, cell_ = 1, perCell_ = 1;
    int cols_ = 0, rows_ = 0;
    struct CellItem {
        b2Vec2 lower, upper;  // the shape's box, here to be tested without a look-up
        uint32_t shape;
        uint16_t col, row;  // the first cell of the shape's box
    };
    std::vector<uint32_t> cellStart_;
    std::vector<CellItem> cellItems_;
    std::vector<uint32_t> cellFill_;
};

}  // namespace platform
