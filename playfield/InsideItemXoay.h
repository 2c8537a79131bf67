#pragma once
// Spins the rotating item's inner part about the axis out of the screen.
#include "platform/core/Behaviour.h"

class InsideItemXoay : public platform::BehaviourOf<InsideItemXoay> {
public:
    static constexpr float kDegreesPerSecond = 800.0f;

    void OnUpdate() override;
};
