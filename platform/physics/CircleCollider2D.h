#pragma once
// A circle. Under a non-uniform scale the radius follows the larger axis.
#include "platform/physics/Collider.h"

namespace platform {

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider> {
public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    float radius_;
};

}  // namespace platform
