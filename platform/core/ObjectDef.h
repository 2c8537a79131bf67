#pragma once
// A scene object described as data, so a scene builder reads one line an object:
//
//   GameObject* wall = MakeObject("WallTop", {.at = {0, 5.45f}, .layer = kWallLayer});
//
// Every field has the default a new object has; name only what differs.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/foundation/Math.h"

namespace platform {

struct ObjectDef {
    Vec2 at{};           // local position (the world position of a root)
    float rotation = 0;  // local rotation, degrees
    int layer = 0;
    std::string tag{};
    bool active = true;
};

// Made under `parent` (a root without one), then placed, layered, tagged and switched.
GameObject* MakeObject(std::string name, const ObjectDef& def = {}, GameObject* parent = nullptr);

}  // namespace platform
