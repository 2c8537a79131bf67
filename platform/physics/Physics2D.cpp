/*
 * Forwards each static call to the current physics world, which is looked up anew every time
 * through World. When there is none, World logs the name of the call and the caller falls back to
 * an empty result: no hit, a count of 0 or nullptr.
 */
#include "platform/physics/Physics2D.h"

#include "platform/foundation/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

PhysicsWorld* World(const char* what) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) Log::Error(std::string("no physics world for ") + what);
    return world;
}

}  // namespace

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* world = World("IgnoreLayerCollision")) world->IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* world = World("GetIgnoreLayerCollision");
    // With no world the answer is false, not ignored, which matches the all-colliding table a
    // world starts with.
    return world && world->GetIgnoreLayerCollision(a, b);
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                               uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* world = World("Raycast");
    if (!world) return std::nullopt;
    return world->Raycast(origin, direction, distance, layerMask, hitTriggers);
}

int Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                             std::vector<Collider*>& out) {
    // Cleared before the world is looked up, so a reused vector holds no old hits even when there
    // is no world.
    out.clear();
    PhysicsWorld* world = World("OverlapBoxAll");
    return world ? world->OverlapBoxAll(center, size, angleDegrees, layerMask, out) : 0;
}

Collider* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* world = World("OverlapPoint");
    return world ? world->OverlapPoint(point, layerMask, hitTriggers) : nullptr;
}

}  // namespace platform
