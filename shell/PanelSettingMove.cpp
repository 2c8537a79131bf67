/*
 * Each frame moves the box one step towards one of two points: the place it had when enabled, or a
 * point kDistance to the left of it. movingOut picks which.
 */
#include "shell/PanelSettingMove.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/widgets/RectTransform.h"

namespace {

// Returns `to` itself once it is within one step, so the box never overshoots and lands on exact
// values. At 60 frames a second a step is about 13.3 units, so 500 units take 38 frames.
platform::Vec2 MoveTowards(platform::Vec2 from, platform::Vec2 to, float maxStep) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d <= maxStep || d == 0) return to;
    return {from.x + dx / d * maxStep, from.y + dy / d * maxStep};
}

}  // namespace

// The box's anchored position is its place on screen (UI objects do not use the
// transform's position).
void PanelSettingMove::OnEnable() {
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    if (!rect) return;
    posStart = rect->anchoredPosition;
    target = {posStart.x - kDistance, posStart.y};
    movingOut = false;
}

void PanelSettingMove::Move() {
    movingOut = true;
}

void PanelSettingMove::OnUpdate() {
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    if (!rect) return;
    const float step = kSpeed * platform::Time::deltaTime;
    if (!movingOut) {
        rect->anchoredPosition = MoveTowards(rect->anchoredPosition, target, step);
        return;
    }
    // Exact float comparison works here because MoveTowards ends by returning posStart unchanged.
    if (rect->anchoredPosition.x == posStart.x && rect->anchoredPosition.y == posStart.y) {
        movingOut = false;
        if (panelSetting) panelSetting->SetActive(false);
        return;
    }
    rect->anchoredPosition = MoveTowards(rect->anchoredPosition, posStart, step);
}
