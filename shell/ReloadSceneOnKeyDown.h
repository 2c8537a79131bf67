#pragma once
// A desktop shortcut: when reloadKey goes down, the active scene is loaded again by its
// build index (R by default). Not the boot scene, which runs once a program; a paused
// play scene comes back unpaused.
#include "platform/core/Behaviour.h"

class ReloadSceneOnKeyDown : public platform::BehaviourOf<ReloadSceneOnKeyDown> {
public:
    static constexpr int kBootScene = 0;

    char reloadKey = 'R';

    void OnUpdate() override;
};
