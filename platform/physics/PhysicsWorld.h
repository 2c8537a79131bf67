#pragma once
// The 2D physics world of one engine: a Box2D world without gravity, stepped once per
// fixed step of the engine (FixedStep, after the behaviours' OnFixedUpdate).
//
// One step:
//   1. shapes and bodies switched on since the last step enter Box2D
//   2. sync: every body whose object (or any parent) moved since the body was last
//      placed or wrote back is moved there; unchanged chains cost one walk up the parents
//   3. the Box2D step (8 velocity and 3 position iterations)
//   4. the ball bodies' pass (BallBodies.h): each awake ball's path is swept against
//      the static and kinematic shapes, recording its contacts and trigger overlaps
//   5. moving bodies and balls write their poses back to their transforms
//   6. the trigger overlap pass finds the pairs that began to overlap
//   7. OnContactBegin, then OnTriggerEnter, on the behaviours of both objects. Handlers
//      may switch objects off, destroy them, move them: each call first checks that both
//      colliders are still in the world.
//
// Create it right after the Engine and before any scene: colliders join the world that
// is current when they are switched on. Queries and the layer table are reached through
// Physics2D. Box2D caps a body at 2 units of travel per step (100 units/s at 0.02 s);
// faster Box2D bodies are slowed to that (ball bodies are not).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/foundation/Math.h"
#include "platform/physics/BallBodies.h"
#include "platform/physics/ContactBuffer.h"
#include "platform/physics/ContactFilter.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/TriggerTracker.h"

class b2World;

namespace platform {

class Collider;
class Engine;
class GameObject;
class Rigidbody2D;
struct PhysicsBody;

class PhysicsWorld : public EngineSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // Adds itself to the engine's systems and becomes the current world.
    explicit PhysicsWorld(Engine& engine);
    PhysicsWorld();  // on Engine::Current()
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world colliders join; nullptr when there is none.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;
    // True only inside the Box2D step (never while behaviours are called).
    bool IsStepping() const;

    // Layer table (see Physics2D). Layers outside 0..31 are refused with a log line.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Queries (see Physics2D). They see the transforms as they are now: shapes switched
    // on and objects moved since the last step are included.
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                        bool hitTriggers);
    int OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                      std::vector<Collider*>& out);
    Collider* OverlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers);

    // Bodies in Box2D, and how many of them the last step's sync had to place because
    // their object or a parent had moved (for tests and benchmarks: a flying ball that
    // only writes back is never placed again).
    int BodyCount() const;  // Box2D bodies and ball bodies
    int PlacedInLastStep() const { return placedInLastStep_; }

    // Engine side: components entering and leaving the world.
    void Join(Collider& collider);
    void Leave(Collider& collider);
    void Reshape(Collider& collider);
    void Join(Rigidbody2D& rigidbody);
    void Leave(Rigidbody2D& rigidbody);
    BallBody& BallAt(int index) { return balls_[index]; }
    // Engine side: a body changed in place in a way that changes what balls meet (its type).
    void ShapesChanged() { ++shapesVersion_; }
    // Tests: the ball bodies ask Box2D's tree itself instead of the list made from it.
    void SetBallShapeList(bool on) { balls_.SetShapeList(on); }

private:
    // Membership (PhysicsMembership.cpp).
    void Flush();
    void CreateRigidbody(Rigidbody2D& rb);
    void AddShapes(Collider& c);
    void RemoveShapes(Collider& c);
    void BuildFixtures(Collider& c);
    void DestroyFixtures(Collider& c);
    void CreateBody(PhysicsBody& pb, GameObject& object, Rigidbody2D* rb);
    void DestroyBody(PhysicsBody& pb);
    void Queue(Collider& c);
    void Unqueue(Collider& c);
    void DetachAll();
    void CreateBall(Rigidbody2D& rb);
    void AttachToBall(Collider& c, Rigidbody2D& rb);
    // Step passes (PhysicsWorld.cpp).
    void Prepare();    // Flush and SyncBodies, before a query
    int SyncBodies();  // returns how many bodies it placed
    void WriteBack();
    int SyncBalls();
    void Refilter(PhysicsBody& pb);
    void RebuildShapes(PhysicsBody& pb);

    Engine* engine_;
    PhysicsWorld* previous_;
    LayerMatrix layers_;
    ContactFilter filter_{layers_};
    ContactBuffer contacts_;
    TriggerTracker triggers_;
    BallBodies balls_;
    std::unique_ptr<b2World> world_;
    std::vector<PhysicsBody*> bodies_;
    std::vector<Collider*> colliders_;         // every collider that joined
    std::vector<Rigidbody2D*> rigidbodies_;    // every rigidbody that joined
    std::vector<Collider*> pendingColliders_;  // joined, shapes not built yet
    std::vector<Rigidbody2D*> pendingBodies_;  // joined, body not built yet
    uint64_t nextJoinId_ = 1;
    int placedInLastStep_ = 0;
    // Counts every change to what Box2D holds that the ball bodies' shape list reflects
    // (shapes built or destroyed, bodies made, placed, refiltered or retyped): the list
    // is made again only when it moved, or while a Box2D body moves itself.
    uint64_t shapesVersion_ = 0;
    int movingBodies_ = 0;  // Box2D bodies that are not static, counted at write-back
};

}  // namespace platform
