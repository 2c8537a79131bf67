/*
 * Moves poses between scene transforms and simulated bodies. ChainStamp detects whether an object
 * or one of its parents changed, ReadChain turns the chain into a world pose, and WriteBack
 * carries a simulated pose back into local values. WriteBack relies on the parent map left by the
 * last ReadChain, so that must have run first.
 */
#include "platform/physics/PhysicsBody.h"

#include <box2d/b2_body.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Box2DConvert.h"

namespace platform {

bool ChainStamp::Refresh(const GameObject& object) {
    bool changed = false;
    int d = 0;
    uint64_t sum = 0;
    for (const GameObject* g = &object; g; g = g->Parent(), ++d) {
        if (d < kMaxDepth && chain[d] != g) {
            chain[d] = g;
            changed = true;
        }
        sum += g->transform().Version();
    }
    // A chain of 8 objects still fits. With 9, the depth stays -1 and every call reports a change,
    // since the objects past the array cannot be compared.
    if (d > kMaxDepth) {
        depth = -1;
        return true;
    }
    changed = changed || d != depth || sum != versionSum;
    depth = d;
    versionSum = sum;
    return changed;
}

void PhysicsBody::ReadChain(b2Vec2& outPosition, float& outAngle, Vec2& outScale) {
    Affine2 parentToWorld;
    Vec2 parentScale{1, 1};
    parentRotation = 0;
    if (const GameObject* parent = object->Parent()) {
        ChainPose above = PoseOfChain(*parent);
        parentToWorld = above.map;
        parentRotation = above.rotation;
        parentScale = above.scale;
    }
    worldToParent = parentToWorld.Inverse();
    const Transform& t = object->transform();
    Vec3 s = t.LocalScale();
    outPosition = ToB2(parentToWorld.Apply(t.LocalPosition().XY()));
    outAngle = (parentRotation + t.LocalRotation()) * kDegToRad;
    outScale = {parentScale.x * s.x, parentScale.y * s.y};
}

void PhysicsBody::WriteBack() {
    WriteBack(body->GetPosition(), body->GetAngle());
}

void PhysicsBody::WriteBack(b2Vec2 p, float a) {
    // A body that did not move leaves the transform and its version alone.
    if (p == position && a == angle) return;
    Transform& t = object->transform();
    uint32_t before = t.Version();
    Vec2 local = worldToParent.Apply(FromB2(p));
    t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
    if (a != angle) t.SetLocalRotation(a * kRadToDeg - parentRotation);
    // Adds exactly the version growth this write caused. Without it the next Refresh would take
    // the simulation's own write for a move made by the game.
    stamp.versionSum += t.Version() - before;
    position = p;
    angle = a;
}

}  // namespace platform
