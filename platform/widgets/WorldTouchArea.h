#pragma once
// A rectangle in the world that takes the pointer where no UI element does: the board,
// where the player presses, drags and releases to aim. The pointer events go to the
// handlers on its object (a PointerEvents, or a behaviour of the game's own).
//
// The rectangle is centred on the object's world position, size scaled by the object's
// world scale; rotation is ignored.
#include <vector>

#include "platform/core/Component.h"
#include "platform/foundation/Math.h"

namespace platform {

class WorldTouchArea : public ComponentOf<WorldTouchArea> {
public:
    Vec2 size{1, 1};  // world units

    Rect WorldRect() const;

    // The most recently activated area containing the world point, or null.
    static WorldTouchArea* HitAt(Vec2 worldPoint);

    void OnEnterWorld() override;
    void OnLeaveWorld() override;

private:
    struct Registration {
        bool listed = false;
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) { return *this; }
    };
    Registration registration_;
};

}  // namespace platform
