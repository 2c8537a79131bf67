/*
 * Hands a list of local points to Box2D as one convex polygon, or refuses it with a reason. Points
 * are stored unchecked, and the checks run each time shapes are built, since offset and scale can
 * spoil a good outline.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <string>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/ShapeBuilder.h"

namespace platform {
namespace {

// Box2D quietly replaces a polygon whose hull collapses (points welded together or all
// on one line) with a 2 x 2 box; refuse those instead.
bool HasArea(const b2Vec2* p, int n) {
    // Points closer than half the linear slop are the ones Box2D would weld into one.
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(p[i], p[j]) < weld * weld) return false;
    // The cross product is twice the triangle's area. One triple above the threshold is enough:
    // three corners of a unit square give 1.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                if (std::fabs(b2Cross(p[j] - p[i], p[k] - p[i])) > b2_linearSlop * b2_linearSlop) return true;
    return false;
}

}  // namespace

PolygonCollider2D::PolygonCollider2D()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& builder) const {
    int n = static_cast<int>(points_.size());
    // Checked before the copy below, because p has room for b2_maxPolygonVertices points only.
    if (n < 3 || n > b2_maxPolygonVertices) {
        builder.Refuse("a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, not " +
                       std::to_string(n));
        return;
    }
    b2Vec2 p[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) {
        p[i] = ToB2(builder.Scaled(points_[i] + Offset()));
        if (!p[i].IsValid()) {
            builder.Refuse("a polygon point is not a number");
            return;
        }
    }
    if (!HasArea(p, n)) {
        builder.Refuse("the polygon has no area (points on one line or on top of each other)");
        return;
    }
    b2PolygonShape shape;
    shape.Set(p, n);
    builder.Add(shape);
}

}  // namespace platform
