/*
 * Turns the radius and offset into one Box2D circle at the builder's scale, or refuses with a
 * reason and adds nothing.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/ShapeBuilder.h"

namespace platform {

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& builder) const {
    Vec2 s = builder.Scale();
    // Signs are dropped so mirroring keeps the radius positive: 0.5 under a scale of (2, -3) gives
    // 1.5.
    float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    Vec2 center = builder.Scaled(Offset());
    // NaN fails every comparison, so the negated test catches it as well.
    if (!(r > b2_linearSlop) || !std::isfinite(r) || !std::isfinite(center.x) || !std::isfinite(center.y)) {
        builder.Refuse("circle radius " + std::to_string(r) + " is too small or not a number");
        return;
    }
    b2CircleShape shape;
    shape.m_radius = r;
    shape.m_p = ToB2(center);
    builder.Add(shape);
}

}  // namespace platform
