#pragma once
// One tween slot of a TweenRunner. Private to the tween folder.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/Math.h"
#include "platform/tween/TweenRunner.h"

namespace platform {

struct TweenRunner::Tween {
    enum class Kind : uint8_t { Float, Vec2, Vec3, Int };

    uint32_t generation = 0;  // bumped each time the slot is handed out
    bool active = false;
    uint64_t startedInUpdate = 0;  // Update number it was started in, 0 when started outside

    Kind kind = Kind::Float;
    Vec3 from, to;  // Float uses x, Vec2 uses x and y
    int fromInt = 0, toInt = 0;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = kDefaultEase;

    std::function<void(float)> setFloat;
    std::function<void(Vec2)> setVec2;
    std::function<void(Vec3)> setVec3;
    std::function<void(int)> setInt;
    std::function<void()> onComplete;

    bool hasOwnerPointer = false;
    std::weak_ptr<const void> ownerPointer;
    std::function<bool()> ownerAlive;

    bool OwnerGone() const {
        if (hasOwnerPointer && ownerPointer.expired()) return true;
        return ownerAlive && !ownerAlive();
    }
};

}  // namespace platform
