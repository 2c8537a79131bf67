#pragma once
// Conversions between the engine's vectors and Box2D's. Box2D measures angles in
// radians, the engine in degrees; keep every conversion in one place.
#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include "platform/foundation/Math.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

inline b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace platform
