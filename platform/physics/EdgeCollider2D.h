#pragma once
// A line through two or more points in the object's own frame, solid from both sides.
// Each segment is a fixture of its own; the collider still reports as one.
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class EdgeCollider2D : public ComponentOf<EdgeCollider2D, Collider> {
public:
    EdgeCollider2D() : points_{{-0.5f, 0}, {0.5f, 0}} {}
    explicit EdgeCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace platform
