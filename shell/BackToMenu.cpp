/*
 * Asks before leaving a level. Showing the dialog points the back key at it through
 * BackDeviceGame::status; No hands the key back to the pause panel, and Yes clears the level's
 * leftovers and loads the menu.
 */
#include "shell/BackToMenu.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "playfield/ObjectPoolerManager.h"
#include "shell/BackDeviceGame.h"
#include "shell/SettingPause.h"
#include "shell/ShellCalls.h"
#include "ui/UIManager.h"

void BackToMenu::OnEnable() {
    BackDeviceGame::status = BackDeviceGame::kMenuConfirm;
}

void BackToMenu::ButtonNo() {
    ShellCalls::ButtonSound();
    BackDeviceGame::status = BackDeviceGame::kPause;
    gameObject().SetActive(false);
}

void BackToMenu::ButtonYes() {
    // The time scale is global, so a value changed for the pause would carry over into the menu
    // scene.
    platform::Time::timeScale = 1;
    ShellCalls::ButtonSound();
    if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance()) pools->OffAllObject();
    if (UIManager* panels = UIManager::Instance()) panels->Close(SettingPause::NAME);
    gameObject().SetActive(false);
    platform::Engine::Current().LoadScene(kMenuScene);
}
