/*
 * Builds, composes and inverts 2D affine maps, and folds a parent chain into one world pose.
 * PoseOfChain recurses up to the root, then applies each level's local map on the way back down.
 */
#include "platform/physics/Affine2.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {

Affine2 Affine2::Of(Vec2 position, float degrees, Vec2 scale) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    Affine2 a;
    a.m00 = c * scale.x;
    a.m01 = -s * scale.y;
    a.m10 = s * scale.x;
    a.m11 = c * scale.y;
    a.t = position;
    return a;
}

Affine2 Affine2::operator*(const Affine2& inner) const {
    Affine2 a;
    a.m00 = m00 * inner.m00 + m01 * inner.m10;
    a.m01 = m00 * inner.m01 + m01 * inner.m11;
    a.m10 = m10 * inner.m00 + m11 * inner.m10;
    a.m11 = m10 * inner.m01 + m11 * inner.m11;
    a.t = Apply(inner.t);
    return a;
}

Affine2 Affine2::Inverse() const {
    float det = m00 * m11 - m01 * m10;
    Affine2 a;
    if (det == 0 || !std::isfinite(det)) {
        // A fresh Affine2 is the identity, so its matrix must be cleared; t is already zero.
        a.m00 = a.m01 = a.m10 = a.m11 = 0;
        return a;
    }
    float inv = 1 / det;
    a.m00 = m11 * inv;
    a.m01 = -m01 * inv;
    a.m10 = -m10 * inv;
    a.m11 = m00 * inv;
    // The translation is undone in the inverted frame: with scale 2 and t.x = 3, a.m00 is 0.5 and
    // a.t.x is -1.5, so 3 maps back to 0.
    a.t = {-(a.m00 * t.x + a.m01 * t.y), -(a.m10 * t.x + a.m11 * t.y)};
    return a;
}

ChainPose PoseOfChain(const GameObject& object) {
    const Transform& t = object.transform();
    Vec3 s = t.LocalScale();
    Affine2 local = Affine2::Of(t.LocalPosition().XY(), t.LocalRotation(), {s.x, s.y});
    ChainPose pose;
    if (const GameObject* parent = object.Parent()) {
        ChainPose above = PoseOfChain(*parent);
        // The parent goes on the left so that the local map acts first: under an unrotated parent
        // at x = 10 with scale 2, a child at x = 1 lands at 12.
        pose.map = above.map * local;
        pose.rotation = above.rotation + t.LocalRotation();
        pose.scale = {above.scale.x * s.x, above.scale.y * s.y};
    } else {
        pose.map = local;
        pose.rotation = t.LocalRotation();
        pose.scale = {s.x, s.y};
    }
    return pose;
}

}  // namespace platform
