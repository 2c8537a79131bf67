#pragma once
// The quit confirmation of the menu. Yes ends the program; no returns to the menu.
#include "platform/core/Behaviour.h"

class OutGame : public platform::BehaviourOf<OutGame> {
public:
    void OnEnable() override;
    void ButtonYes();
    void ButtonNo();
};
