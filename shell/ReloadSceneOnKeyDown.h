#pragma once
// A desktop shortcut: when reloadKey goes down, the active scene is loaded again by its
// build index (R by default).
#include "platform/core/Behaviour.h"

class ReloadSceneOnKeyDown : public platform::BehaviourOf<ReloadSceneOnKeyDown> {
public:
    char reloadKey = 'R';

    void OnUpdate() override;
};
