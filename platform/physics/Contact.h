#pragma once
// What a behaviour is told about a collision that began in the last physics step
// (Behaviour::OnContactBegin). Each of the two objects gets its own view: "own" is the
// collider of the object receiving the call. The pointers are valid during the call.
#include "platform/foundation/Math.h"

namespace platform {

class Collider;
class GameObject;

struct Contact {
    Collider* ownCollider = nullptr;
    Collider* otherCollider = nullptr;
    GameObject* otherGameObject = nullptr;
    Vec2 point;             // where the shapes touch, in world units
    Vec2 normal;            // unit; points from the other collider toward this one
    Vec2 relativeVelocity;  // own velocity minus the other's at the point, before the bounce
};

}  // namespace platform
