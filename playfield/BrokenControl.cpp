/*
 * Each time the object is enabled, a timed routine switches it off again.
 */
#include "playfield/BrokenControl.h"

#include "platform/core/GameObject.h"

void BrokenControl::OnEnable() {
    StartRoutine(HideLater());
}

platform::Routine BrokenControl::HideLater() {
    co_await platform::WaitSeconds(kSeconds);
    gameObject().SetActive(false);
}
