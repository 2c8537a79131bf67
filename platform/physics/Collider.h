#pragma once
// The shape of a scene object in the physics world. Concrete shapes: CircleCollider2D,
// BoxCollider2D, PolygonCollider2D, EdgeCollider2D. A collider on an object with a
// Rigidbody2D moves with that body; without one it gets a static body of its own, and
// follows its transform (and every parent above it) from the next physics step on.
//
// A collider takes part only while it is enabled on an active object: switching either
// off takes its shapes out of the world (ray casts and contacts no longer see it), and
// switching it back on puts them back at the next physics step or query. Shape sizes
// and the offset follow the object's lossy scale.
//
// A trigger reports OnTriggerEnter on both objects (the trigger's first) when it starts
// to overlap any other enabled collider whose layer it may touch, whatever the bodies
// (static against static too), and never pushes anything. Colliders of one object never
// trigger each other.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/foundation/Math.h"
#include "platform/physics/PhysicsBody.h"

class b2Fixture;

namespace platform {

class PhysicsMaterial2D;
class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

class Collider : public Component {
public:
    Collider() = default;
    // A copy has the same settings and is not in any world.
    Collider(const Collider& other);
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // Where the shape sits in the object's own frame.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // nullptr: no bounce, friction 0.4.
    const std::shared_ptr<PhysicsMaterial2D>& Material() const { return material_; }
    void SetMaterial(std::shared_ptr<PhysicsMaterial2D> material);

    // The enabled Rigidbody2D on the same object this collider moves with, if any.
    Rigidbody2D* attachedRigidbody() const;
    // True while the collider's shapes are in the physics world.
    bool IsInPhysics() const { return !fixtures_.empty() || onBall_; }

    // Engine side.
    void OnEnterWorld() override;
    void OnLeaveWorld() override;
    // Changes each time the collider enters a world; 0 while it is out. Events keep it to
    // tell a collider that went out (and maybe in again) since they were recorded.
    uint64_t JoinId() const { return joinId_; }
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }

protected:
    // Adds the shapes at the object's lossy scale (builder.Scale()). Logs and adds nothing
    // when the shape is degenerate.
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;
    // After a shape setting changed: the shapes are rebuilt at the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsMaterial2D;
    friend class TriggerTracker;
    // Pushes the material's values into the live fixtures and their contacts.
    void ApplyMaterial();

    bool isTrigger_ = false;
    Vec2 offset_{};
    std::shared_ptr<PhysicsMaterial2D> material_;

    // Runtime state, never copied.
    PhysicsWorld* world_ = nullptr;
    PhysicsBody ownBody_;          // used when there is no Rigidbody2D
    PhysicsBody* body_ = nullptr;  // what the fixtures hang on
    Collider* nextOnBody_ = nullptr;
    Rigidbody2D* onBall_ = nullptr;  // the ball body this circle is the shape of
    std::vector<b2Fixture*> fixtures_;
    uint64_t joinId_ = 0;
    int memberIndex_ = -1;    // in the world's collider list
    int pendingIndex_ = -1;   // in the world's list of colliders waiting for shapes
    int triggerIndex_ = -1;   // in the trigger tracker's list
    int materialIndex_ = -1;  // in the material's user list
};

}  // namespace platform
