#pragma once
// The first collider a ray met (Physics2D::Raycast).
#include "platform/foundation/Math.h"

namespace platform {

class Collider;
class GameObject;

struct RaycastHit2D {
    Vec2 point;
    Vec2 normal;     // the surface normal there, unit, facing the ray's origin side
    float distance;  // from the origin along the ray
    float fraction;  // distance / the ray's length
    Collider* collider;
    GameObject* gameObject;
};

}  // namespace platform
