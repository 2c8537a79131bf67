#include "playfield/EffectStart.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/Animator.h"

void EffectStart::DeclareRefs(platform::RefList& refs) {
    refs(skeletonAnimation);
}

void EffectStart::OnEnable() {
    // Play restarts the state from its first frame each time the effect is shown.
    if (auto* animator = skeletonAnimation.Get()) animator->Play(anim);
    StartRoutine(HideLater());
}

platform::Routine EffectStart::HideLater() {
    co_await platform::WaitSeconds(kSeconds);
    gameObject().SetActive(false);
}
