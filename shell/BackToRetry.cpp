/*
 * Answers the replay confirmation and keeps BackDeviceGame::status in step with the panel on
 * screen.
 */
#include "shell/BackToRetry.h"

#include "platform/core/Time.h"
#include "playfield/GameControllView.h"
#include "playfield/ObjectPoolerManager.h"
#include "shell/BackDeviceGame.h"
#include "shell/ShellCalls.h"

void BackToRetry::OnEnable() {
    BackDeviceGame::status = BackDeviceGame::kRetryConfirm;
}

void BackToRetry::ButNo() {
    BackDeviceGame::status = BackDeviceGame::kPause;
    gameObject().SetActive(false);
}

void BackToRetry::ButYes() {
    // Game time runs at normal speed again before the level restarts.
    platform::Time::timeScale = 1;
    ShellCalls::ButtonSound();
    if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance()) {
        // The pools are emptied and their object put back at the origin before RetryLevel, so
        // nothing of the abandoned attempt stays on the board.
        pools->OffAllObject();
        pools->gameObject().transform().SetPosition({0, 0});
    }
    GameControllView::RetryLevel();
    BackDeviceGame::status = BackDeviceGame::kPlaying;
    // Directly, not through the panel manager: the pause panel's close hook stays unrun.
    if (panelPause) panelPause->SetActive(false);
    gameObject().SetActive(false);
}
