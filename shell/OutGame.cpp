/*
 * Keeps BackDeviceStart::status in step with the quit confirmation: showing it sets kQuitConfirm,
 * "no" restores kMenu and hides the panel, and "yes" requests the quit without touching either.
 */
#include "shell/OutGame.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "shell/BackDeviceStart.h"
#include "shell/ShellCalls.h"

void OutGame::OnEnable() {
    BackDeviceStart::status = BackDeviceStart::kQuitConfirm;
}

void OutGame::ButtonNo() {
    ShellCalls::ButtonSound();
    BackDeviceStart::status = BackDeviceStart::kMenu;
    gameObject().SetActive(false);
}

void OutGame::ButtonYes() {
    ShellCalls::ButtonSound();
    platform::Log::Debug("OutGame: the player quits");
    platform::Engine::Current().RequestQuit();
}
