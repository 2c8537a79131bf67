#pragma once
// The start menu of the menu scene: reads the highest unlocked level for the level map,
// reports the level-select window (102) to the reward service while it is up, and holds
// the menu's buttons. The quit button (and the back key) shows the quit confirmation.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class StartGame : public platform::BehaviourOf<StartGame> {
public:
    platform::Ref<platform::GameObject> panelOutGame;
    platform::Ref<platform::GameObject> panelLoading;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // The program is closing: the window's close is reported now, while the service is
    // still there, so every show has its close.
    void OnApplicationQuit() override;
    void DeclareRefs(platform::RefList& refs) override;

    void ButtonOutGame();
    void ButtonShop();
    void ButtonBall();
    void ButtonClassic();

private:
    bool shown_ = false;  // its show reported, its close not yet
};
