#pragma once
// The back-to-menu confirmation, opened from the pause panel. Yes leaves the level for the
// menu scene (the saved game stays as the last turn left it); no returns to the pause panel.
#include "platform/core/Behaviour.h"

class BackToMenu : public platform::BehaviourOf<BackToMenu> {
public:
    static constexpr int kMenuScene = 2;

    void OnEnable() override;
    void ButtonYes();
    void ButtonNo();
};
