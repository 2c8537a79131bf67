#pragma once
// An axis-aligned rectangle in the object's own frame (it turns with the object).
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider> {
public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}

    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    Vec2 size_;
};

}  // namespace platform
