/*
 * Turns the pointer's place across the rectangle, or a value set by code, into a clamped value
 * shown through the anchors of the fill and handle. Every change goes through Apply, which stores
 * the value and updates the visuals before it raises the event, so handlers see both up to date.
 * held_ marks an accepted press and gates dragging and the release event.
 */
#include "platform/widgets/Slider.h"

#include <algorithm>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"

namespace platform {

void Slider::SetValue(float value) {
    Apply(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also holds for a reversed range: from 10 to 0, the value 8 gives -2 / -10 = 0.2.
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Apply(float value, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    held_ = true;
    onPointerDown.Raise();
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (!held_ || !IsInteractable()) return;
    SetFromPointer(e.position);
}

void Slider::OnPointerUp(const PointerEventData& e) {
    // Runs even for a refused press, so the pressed look is always cleared.
    Selectable::OnPointerUp(e);
    if (!held_) return;
    held_ = false;
    onPointerUp.Raise();
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    UpdateVisuals();
}

void Slider::DeclareRefs(RefList& refs) {
    Selectable::DeclareRefs(refs);
    refs(onValueChanged, onPointerDown, onPointerUp);
    refs(fillRect);
    refs(handleRect);
}

void Slider::SetFromPointer(Vec2 screen) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    if (r.w <= 0) return;
    float t = Clamp01((screen.x - r.x) / r.w);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
}

}  // namespace platform
