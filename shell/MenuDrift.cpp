/*
 * Moves the menu's background shapes upward each frame, wraps them round and sways their scale. It
 * runs on unscaled time, so a changed time scale does not affect it.
 */
#include "shell/MenuDrift.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/widgets/RectTransform.h"

void MenuDrift::DeclareRefs(platform::RefList& refs) {
    for (auto& shape : shapes) refs(shape);
}

void MenuDrift::OnUpdate() {
    const float dt = platform::Time::unscaledDeltaTime;
    // The extra 120 puts the wrap beyond the span: at 1920 the limit is 1080.
    const float half = height / 2 + 120;
    for (int i = 0; i < kShapes; ++i) {
        platform::RectTransform* shape = shapes[size_t(i)].Get();
        if (!shape) continue;
        platform::Vec2 at = shape->anchoredPosition;
        at.y += speed[size_t(i)] * dt;
        // Subtracting the whole path keeps the overshoot: 1085 becomes -1075.
        if (at.y > half) at.y -= 2 * half;
        shape->anchoredPosition = at;
        // A slow sway, each on its own beat.
        const float sway = std::sin(at.y * 0.004f + float(i)) * 0.3f;
        // Sway stays within 0.3, so each side changes by at most 6 percent, one growing as the
        // other shrinks.
        shape->transform().SetLocalScale({1 + sway * 0.2f, 1 - sway * 0.2f, 1});
    }
}
