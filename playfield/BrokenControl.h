#pragma once
// The break-apart effect: shown for one second, then back to its pool.
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

class BrokenControl : public platform::BehaviourOf<BrokenControl> {
public:
    static constexpr double kSeconds = 1.0;

    void OnEnable() override;

private:
    platform::Routine HideLater();
};
