#pragma once
// Queries and the layer table of the current physics world (PhysicsWorld::Current()).
// Queries see the scene as it is now, also objects moved or switched on since the last
// physics step. With no world they log and find nothing.
//
// Layer masks have bit n set for layer n (layer 10 alone is 1 << 10 = 1024).
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/foundation/Math.h"
#include "platform/physics/RaycastHit2D.h"

namespace platform {

class Collider;

class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // Objects on layers a and b stop (or start again) colliding; a == b for one layer
    // with itself. Every world starts with all layers colliding. Triggers obey it too.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // The nearest collider on the mask along the ray. The normal is the true surface
    // normal at the hit. Triggers are looked through unless hitTriggers. A collider the
    // ray starts inside is not hit (the ray leaves it unreported). A ray longer than
    // 100000 units is cut to that.
    static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                               uint32_t layerMask, bool hitTriggers = false);

    // Every collider on the mask, triggers included, whose shape really overlaps the box
    // (not just its bounds). The box is centred on center and turned by angleDegrees.
    // Fills out (cleared first) and returns the count. Polygon and box colliders carry
    // Box2D's 0.01-unit skin, so one counts from 0.01 units away.
    static int OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                             std::vector<Collider*>& out);

    // The first collider on the mask containing the point (edges contain no point).
    static Collider* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers, bool hitTriggers = true);
};

}  // namespace platform
