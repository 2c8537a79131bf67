#pragma once
// A one-shot animation effect: plays its state once when shown and hides after 2 s.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
}

class EffectStart : public platform::BehaviourOf<EffectStart> {
public:
    static constexpr double kSeconds = 2.0;

    platform::Ref<platform::Animator> skeletonAnimation;
    std::string anim;  // state to play; its clip should not loop

    void OnEnable() override;
    void DeclareRefs(platform::RefList& refs) override;

private:
    platform::Routine HideLater();
};
