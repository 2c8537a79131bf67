#pragma once
// Colliders described as data, each with the defaults a new collider has:
//
//   AddCollider(*blast, BoxColliderDef{.size = {9.45f, 0.5f}, .isTrigger = true});
//
// A disabled collider keeps its shape for whoever reads it (an area a query uses) and
// never collides.
#include <memory>
#include <vector>

#include "platform/foundation/Math.h"

namespace platform {

class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class PhysicsMaterial2D;
class PolygonCollider2D;

struct BoxColliderDef {
    Vec2 size{1, 1};
    Vec2 offset{};
    bool isTrigger = false;
    bool enabled = true;
    std::shared_ptr<PhysicsMaterial2D> material{};
};

struct CircleColliderDef {
    float radius = 0.5f;
    Vec2 offset{};
    bool isTrigger = false;
    std::shared_ptr<PhysicsMaterial2D> material{};
};

struct PolygonColliderDef {
    std::vector<Vec2> points{};
    bool isTrigger = false;
};

BoxCollider2D* AddCollider(GameObject& object, const BoxColliderDef& def);
CircleCollider2D* AddCollider(GameObject& object, const CircleColliderDef& def);
PolygonCollider2D* AddCollider(GameObject& object, const PolygonColliderDef& def);

}  // namespace platform
