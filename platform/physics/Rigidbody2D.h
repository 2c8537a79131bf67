#pragma once
// Makes its object a moving body. The colliders on the same object move with it; the
// engine writes the simulated pose back to the transform after every physics step, and
// moving the transform (or a parent) teleports the body at the next one.
//
// There is no gravity and no damping unless asked for, and rotation is fixed by default
// (balls never spin). Settings made while the object is switched off are kept and take
// effect when it enters the world again.
#include "platform/core/Component.h"
#include "platform/foundation/Math.h"
#include "platform/physics/PhysicsBody.h"

namespace platform {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    explicit Rigidbody2D(BodyType type = BodyType::Dynamic) : type_(type) {}
    // A copy has the same settings and velocity and is not in any world.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    BodyType Type() const { return type_; }
    void SetType(BodyType type);

    // World units per second.
    Vec2 Velocity() const;
    // A non-zero velocity wakes the body.
    void SetVelocity(Vec2 velocity);

    // A sleeping body stands still (its velocity is dropped) until woken or given a
    // velocity; a moving body that touches it wakes it.
    void Sleep();
    void WakeUp();
    bool IsAwake() const;

    // Continuous collision also against other moving bodies (against static ones it is
    // always on).
    bool IsBullet() const { return bullet_; }
    void SetBullet(bool bullet);
    bool IsFixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixedRotation);
    float LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);

    // A ball body: a dynamic body with one circle collider, for the many small fast balls
    // of a volley. It is kept out of Box2D and its path swept by the world, so it never
    // passes through a wall or a square at any speed, and it meets only static and
    // kinematic colliders (never another ball or a dynamic Box2D body). Contacts and
    // triggers reach the behaviours as for any body. Damping and rotation do not apply.
    bool IsBallBody() const { return ballBody_; }
    void SetBallBody(bool ballBody);

    // Engine side.
    void OnEnterWorld() override;
    void OnLeaveWorld() override;

private:
    friend class PhysicsWorld;
    friend class BallBodies;
    struct BallBody* Ball() const;
    // Leaves the world and joins it again, for a change of what kind of body it is.
    void Rejoin();

    BodyType type_;
    Vec2 velocity_{};  // kept while there is no body
    bool awake_ = true;
    bool bullet_ = false;
    bool fixedRotation_ = true;
    float linearDamping_ = 0;
    bool ballBody_ = false;

    // Runtime state, never copied.
    PhysicsWorld* world_ = nullptr;
    PhysicsBody body_;
    int memberIndex_ = -1;
    int pendingIndex_ = -1;
    int ballIndex_ = -1;  // in the world's ball bodies; -1: a Box2D body or none
};

}  // namespace platform
