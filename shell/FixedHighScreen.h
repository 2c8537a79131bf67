#pragma once
// Moves its UI rectangle 40 units down on screens taller than 2:1 (phones with a notch or
// rounded corners there), once, at its first frame.
#include "platform/core/Behaviour.h"

class FixedHighScreen : public platform::BehaviourOf<FixedHighScreen> {
public:
    static constexpr float kTallRatio = 2.0f;
    static constexpr float kShift = 40;

    void OnStart() override;
};
