#pragma once
// How bouncy and how rough a surface is. Colliders share one material by pointer: the
// game tunes its balls' bounce at run time and every ball's fixture, and every contact
// they are in, takes the new value at once.
//
// Box2D mixes two fixtures' values per contact: bounciness as the larger of the two,
// friction as the square root of their product (so a frictionless ball slides on
// anything).
#include <vector>

namespace platform {

class Collider;

class PhysicsMaterial2D {
public:
    explicit PhysicsMaterial2D(float bounciness = 0, float friction = 0.4f);
    // A copy has the same values and is used by no collider yet.
    PhysicsMaterial2D(const PhysicsMaterial2D& other);
    PhysicsMaterial2D& operator=(const PhysicsMaterial2D&) = delete;
    ~PhysicsMaterial2D();

    float Bounciness() const { return bounciness_; }
    float Friction() const { return friction_; }
    // Negative or non-finite values are refused with a log line.
    void SetBounciness(float bounciness);
    void SetFriction(float friction);

    // Engine side: the colliders whose fixtures use this material now.
    void AddUser(Collider* collider);
    void RemoveUser(Collider* collider);

private:
    void PushToUsers();

    float bounciness_;
    float friction_;
    std::vector<Collider*> users_;
};

}  // namespace platform
