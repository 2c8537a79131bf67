#pragma once
// Keeps the world's width in view on screens narrower than 9:16: at its first frame, if
// the main camera's aspect is below 0.5625, the camera's size is set so that the visible
// half-width is expectedFieldWidth. Wider screens keep the scene's size.
#include "platform/core/Behaviour.h"

class AutoResize : public platform::BehaviourOf<AutoResize> {
public:
    static constexpr float kNarrowestAspect = 0.5625f;  // 9:16

    float expectedFieldWidth = 5;  // half-width of the world that must stay visible

    void OnStart() override;
};
