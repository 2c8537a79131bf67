/*
 * Answers Box2D's question whether two fixtures may touch, from their sensor flags and the layer
 * kept in the PhysicsBody behind each body's user data.
 */
#include "platform/physics/ContactFilter.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/PhysicsBody.h"

namespace platform {
namespace {

int LayerOf(b2Fixture* f) {
    return reinterpret_cast<const PhysicsBody*>(f->GetBody()->GetUserData().pointer)->layer;
}

}  // namespace

bool ContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (a->IsSensor() || b->IsSensor()) return false;
    return layers_.Collides(LayerOf(a), LayerOf(b));
}

}  // namespace platform
