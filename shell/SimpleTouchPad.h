#pragma once
// A touch pad on a UI rectangle: the direction from where the finger went down to where
// it is now, normalised, and a smoothed copy of it that follows by at most `smoothing`
// per call of GetDirection.
#include "platform/core/Behaviour.h"
#include "platform/foundation/Math.h"
#include "platform/widgets/PointerHandlers.h"

class SimpleTouchPad : public platform::BehaviourOf<SimpleTouchPad>,
                       public platform::PointerDownHandler,
                       public platform::DragHandler,
                       public platform::PointerUpHandler {
public:
    float smoothing = 0.1f;
    platform::Vec2 origin;
    platform::Vec2 direction;
    platform::Vec2 smoothDirection;
    bool touched = false;
    int pointerId = 0;

    void OnCreate() override;
    void OnPointerDown(const platform::PointerEventData& e) override;
    void OnDrag(const platform::PointerEventData& e) override;
    void OnPointerUp(const platform::PointerEventData& e) override;

    platform::Vec2 GetDirection();
};
