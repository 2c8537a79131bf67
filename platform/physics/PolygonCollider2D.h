#pragma once
// A convex polygon of 3 to 8 points in the object's own frame (the board's corner
// triangles). Box2D keeps the convex hull of the points, so list them in either order;
// a concave outline is not supported.
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class PolygonCollider2D : public ComponentOf<PolygonCollider2D, Collider> {
public:
    PolygonCollider2D();  // a unit square
    explicit PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace platform
