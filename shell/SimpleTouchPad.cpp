/*
 * Turns pointer events into a unit direction and lets a smoothed copy follow it. A press stores
 * the origin, each drag measures from that origin, and a release sets the direction to zero. The
 * copy moves only inside GetDirection, so its speed depends on how often that is called.
 */
#include "shell/SimpleTouchPad.h"

#include <cmath>
#include <string>

#include "platform/foundation/Log.h"

using platform::Vec2;

namespace {

// Screen pixels have y down; the pad's directions have y up.
Vec2 Up(Vec2 screen) {
    return {screen.x, -screen.y};
}

}  // namespace

void SimpleTouchPad::OnCreate() {
    direction = {};
    touched = false;
}

// The engine has one pointer, so its id is always 0.
void SimpleTouchPad::OnPointerDown(const platform::PointerEventData& e) {
    // A press during a held touch is ignored, so the first origin stays.
    if (touched) return;
    touched = true;
    pointerId = 0;
    origin = Up(e.position);
}

void SimpleTouchPad::OnDrag(const platform::PointerEventData& e) {
    if (!touched) return;
    const Vec2 now = Up(e.position);
    const Vec2 d{now.x - origin.x, now.y - origin.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A drag of (3, 4) has length 5 and gives (0.6, 0.8); a finger exactly on the origin gives
    // zero instead of dividing by zero.
    direction = length > 0 ? Vec2{d.x / length, d.y / length} : Vec2{};
    platform::Log::Debug("touch pad direction " + std::to_string(direction.x) + ", " +
                         std::to_string(direction.y));
}

void SimpleTouchPad::OnPointerUp(const platform::PointerEventData&) {
    if (!touched) return;
    direction = {};
    touched = false;
}

Vec2 SimpleTouchPad::GetDirection() {
    const Vec2 d{direction.x - smoothDirection.x, direction.y - smoothDirection.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The last step lands on the target instead of overshooting it. With smoothing 0.1, a distance
    // of 0.5 shrinks to 0.4 on this call.
    if (length <= smoothing || length == 0)
        smoothDirection = direction;
    else
        smoothDirection = {smoothDirection.x + d.x / length * smoothing,
                           smoothDirection.y + d.y / length * smoothing};
    return smoothDirection;
}
