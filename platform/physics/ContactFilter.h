#pragma once
// Engine side. Decides which fixture pairs Box2D makes contacts for: none with a trigger
// (triggers are tracked by the world's own overlap pass, which also sees static pairs),
// and only between layers the layer matrix lets collide.
#include <box2d/b2_world_callbacks.h>

#include "platform/physics/LayerMatrix.h"

namespace platform {

class ContactFilter : public b2ContactFilter {
public:
    explicit ContactFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const LayerMatrix& layers_;
};

}  // namespace platform
