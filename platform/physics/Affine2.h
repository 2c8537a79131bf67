#pragma once
// A 2D affine map: a 2x2 matrix (rotation times scale) and a translation. The world
// place of a parent chain is the composition of each level's map, composed exactly the
// way Transform composes it, so one walk up the parents gives what Position(),
// Rotation() and InverseTransformPoint() would each walk for again.
#include "platform/foundation/Math.h"

namespace platform {

class GameObject;

struct Affine2 {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    Vec2 t{};

    // Scale first, then rotation (degrees, counter-clockwise), then translation.
    static Affine2 Of(Vec2 position, float degrees, Vec2 scale);

    Vec2 Apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + t.x, m10 * p.x + m11 * p.y + t.y}; }
    // this(inner(p)).
    Affine2 operator*(const Affine2& inner) const;
    // A zero scale has no inverse; it maps everything to the origin, as Transform does.
    Affine2 Inverse() const;
};

// The world place of an object's own frame: its map, rotation and lossy scale.
struct ChainPose {
    Affine2 map;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
};

ChainPose PoseOfChain(const GameObject& object);

}  // namespace platform
