/*
 * Turns the box's size and offset, scaled by the builder, into one Box2D polygon, or refuses with
 * a reason and adds nothing. A new size reaches a collider already in a world through
 * ShapeChanged.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <string>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/ShapeBuilder.h"

namespace platform {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& builder) const {
    Vec2 scaled = builder.Scaled(size_);
    // SetAsBox takes half extents, and a mirrored axis gives a negative size: -2 becomes 1.
    float hx = std::fabs(scaled.x) / 2, hy = std::fabs(scaled.y) / 2;
    Vec2 center = builder.Scaled(Offset());
    // The comparison is negated so that NaN is refused too.
    if (!(hx > b2_linearSlop && hy > b2_linearSlop) || !std::isfinite(hx) || !std::isfinite(hy) ||
        !std::isfinite(center.x) || !std::isfinite(center.y)) {
        builder.Refuse("box size " + std::to_string(scaled.x) + " x " + std::to_string(scaled.y) +
                       " is too small or not a number");
        return;
    }
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, ToB2(center), 0);
    builder.Add(shape);
}

}  // namespace platform
