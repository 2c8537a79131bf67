/*
 * Turns plain descriptions into components. The shape goes in with AddComponent, and the setters
 * run only for values that differ from a new collider's defaults, so a def left at its defaults
 * makes no further calls.
 */
#include "platform/physics/ColliderDef.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace platform {

BoxCollider2D* AddCollider(GameObject& object, const BoxColliderDef& def) {
    auto* box = object.AddComponent<BoxCollider2D>(def.size);
    if (def.offset != Vec2{}) box->SetOffset(def.offset);
    if (def.isTrigger) box->SetIsTrigger(true);
    if (def.material) box->SetMaterial(def.material);
    // Switched off last, after size, offset, trigger flag and material are in place, so a disabled
    // box still holds everything a reader of its area needs.
    if (!def.enabled) box->SetEnabled(false);
    return box;
}

CircleCollider2D* AddCollider(GameObject& object, const CircleColliderDef& def) {
    auto* circle = object.AddComponent<CircleCollider2D>(def.radius);
    if (def.offset != Vec2{}) circle->SetOffset(def.offset);
    if (def.isTrigger) circle->SetIsTrigger(true);
    if (def.material) circle->SetMaterial(def.material);
    return circle;
}

PolygonCollider2D* AddCollider(GameObject& object, const PolygonColliderDef& def) {
    auto* polygon = object.AddComponent<PolygonCollider2D>(def.points);
    if (def.isTrigger) polygon->SetIsTrigger(true);
    return polygon;
}

}  // namespace platform
