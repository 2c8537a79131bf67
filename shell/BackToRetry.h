#pragma once
// The replay confirmation, opened from the pause panel. Yes starts the level afresh with
// its start balls; no returns to the pause panel.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class BackToRetry : public platform::BehaviourOf<BackToRetry> {
public:
    platform::Ref<platform::GameObject> panelPause;

    void OnEnable() override;
    void DeclareRefs(platform::RefList& refs) override { refs(panelPause); }
    void ButYes();
    void ButNo();
};
