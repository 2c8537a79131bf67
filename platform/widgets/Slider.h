#pragma once
// A horizontal slider: pressing or dragging sets the value from where the pointer is
// across the slider's own rectangle (left edge minValue, right edge maxValue).
//
// On a press, in order: onPointerDown, then onValueChanged if the value moved; while
// dragging, onValueChanged on every change; on release, onPointerUp. Down and up always
// come in pairs: a press that was refused (not interactable) raises neither.
//
// fillRect (optional) is stretched from the left to the value; handleRect (optional) is
// anchored at the value.
#include "platform/core/Event.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"

namespace platform {

class Slider : public ComponentOf<Slider, Selectable>, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    Event<float> onValueChanged;
    Event<> onPointerDown;
    Event<> onPointerUp;

    float Value() const { return value_; }
    // Clamped to the range; raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnCreate() override;
    void DeclareRefs(RefList& refs) override;

private:
    void SetFromPointer(Vec2 screen);
    void Apply(float value, bool notify);
    void UpdateVisuals();
    float value_ = 0;
    bool held_ = false;
};

}  // namespace platform
