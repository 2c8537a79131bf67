#pragma once
// Engine side. Turns one collider's shapes into fixtures of a body, each carrying the
// collider's trigger flag, material and a pointer back to the collider.
#include <box2d/b2_fixture.h>

#include <string>
#include <vector>

#include "platform/foundation/Math.h"

class b2Body;
class b2Shape;

namespace platform {

class Collider;

class ShapeBuilder {
public:
    ShapeBuilder(b2Body& body, Collider& collider, std::vector<b2Fixture*>& out, Vec2 scale);

    // The object's lossy scale: shapes and offsets are multiplied by it.
    Vec2 Scale() const { return scale_; }
    Vec2 Scaled(Vec2 local) const { return {local.x * scale_.x, local.y * scale_.y}; }
    void Add(const b2Shape& shape);
    // One log line naming the object, for a shape that cannot be built.
    void Refuse(const std::string& why) const;

private:
    b2Body& body_;
    Collider& collider_;
    std::vector<b2Fixture*>& out_;
    Vec2 scale_;
    b2FixtureDef def_;
};

}  // namespace platform
