/*
 * Prepares the start menu and pairs its window reports. OnCreate hides the loading panel and
 * copies the saved unlock level into SelectLevel's static; OnEnable and OnDisable then report the
 * window, with shown_ as their shared state.
 */
#include "shell/StartGame.h"

#include "platform/prefs/PreferencesStore.h"
#include "playfield/DataString.h"
#include "reward/bridge/GameWindowID.h"
#include "shell/BackDeviceStart.h"
#include "shell/SelectLevel.h"
#include "shell/ShellCalls.h"

void StartGame::DeclareRefs(platform::RefList& refs) {
    refs(panelOutGame);
    refs(panelLoading);
}

void StartGame::OnCreate() {
    if (panelLoading) panelLoading->SetActive(false);
    SelectLevel::levelUnlock = platform::Prefs().GetInt(DataString::levelUnlock);
}

void StartGame::OnEnable() {
    ShellCalls::WindowShown(GameWindowID::LevelSelect);
    shown_ = true;
}

void StartGame::OnDisable() {
    // OnApplicationQuit comes through here too; an OnDisable after it finds shown_ false and sends
    // no second close.
    if (shown_) ShellCalls::WindowClosed(GameWindowID::LevelSelect);
    shown_ = false;
}

void StartGame::OnApplicationQuit() {
    OnDisable();
}

void StartGame::ButtonOutGame() {
    ShellCalls::ButtonSound();
    BackDeviceStart::status = BackDeviceStart::kQuitConfirm;
    if (panelOutGame) panelOutGame->SetActive(true);
}

// The menu's other buttons only sound; the menu scene wires what they open.
void StartGame::ButtonShop() {
    ShellCalls::ButtonSound();
}

void StartGame::ButtonBall() {
    ShellCalls::ButtonSound();
}

void StartGame::ButtonClassic() {
    ShellCalls::ButtonSound();
}
