/*
 * Turns a list of points into one two-sided Box2D segment per neighbouring pair, so n points give
 * up to n - 1 fixtures.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <box2d/b2_edge_shape.h>

#include <string>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/ShapeBuilder.h"

namespace platform {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& builder) const {
    if (points_.size() < 2) {
        builder.Refuse("an edge needs 2 points or more, not " + std::to_string(points_.size()));
        return;
    }
    // Two-sided segments, not a Box2D chain: chain segments collide from one side only.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        b2Vec2 a = ToB2(builder.Scaled(points_[i] + Offset()));
        b2Vec2 b = ToB2(builder.Scaled(points_[i + 1] + Offset()));
        // Measured after scaling, so a segment that is long enough at scale 1 can be refused on a
        // shrunken object. Only this segment is dropped; the others are still built.
        if (!a.IsValid() || !b.IsValid() || b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) {
            builder.Refuse("edge segment " + std::to_string(i) + " is too short or not a number");
            continue;
        }
        b2EdgeShape shape;
        shape.SetTwoSided(a, b);
        builder.Add(shape);
    }
}

}  // namespace platform
