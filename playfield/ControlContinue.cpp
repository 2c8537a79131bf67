/*
 * Runs a short offer to go on after a failed level, which leads either to GameControll::FinishAds
 * or to the level-end screen. OnUpdate drains timeBuyRuby until isOpenAD freezes it, and the
 * video's outcome comes back through two GameADManager events, subscribed in OnEnable and dropped
 * in OnDisable. Running out of time and ButtonClose share closing_, so ShowEndGame is started by
 * whichever comes first. Both clear ControlEndgame::win beforehand, because that screen chooses
 * its layout from the flag as it is enabled.
 */
#include "playfield/ControlContinue.h"

#include "ads_analytics/GameADManager.h"
#include "platform/core/Time.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "playfield/ControlEndgame.h"
#include "playfield/GameControll.h"
#include "shell/services/BackKeyStatus.h"
#include "shell/services/ControlSound.h"

namespace {
// Both callbacks compare against this id, since the same events also report other videos, such as
// the full-stars one.
constexpr const char* kReviveVideo = "revive";
}

std::string ControlContinue::CountText(float secondsLeft) {
    return std::to_string(static_cast<int>(secondsLeft));
}

void ControlContinue::DeclareRefs(platform::RefList& refs) {
    refs(panelEndgame, imgTimeRun, boomContinue, countTime);
}

void ControlContinue::OnEnable() {
    BackDeviceGameStatus::status = BackDeviceGameStatus::kRevive;
    isOpenAD = false;
    closing_ = false;
    timeBuyRuby = timeBuyRubyStart;
    GameADManager::eventAwardVideoFailCallBack.Add(this, &ControlContinue::eventAwardVideoFailCallBack);
    GameADManager::eventAwardVideoCallBack.Add(this, &ControlContinue::eventAwardVideoCallBack);
}

void ControlContinue::OnDisable() {
    isOpenAD = false;
    GameADManager::eventAwardVideoFailCallBack.Remove(this, &ControlContinue::eventAwardVideoFailCallBack);
    GameADManager::eventAwardVideoCallBack.Remove(this, &ControlContinue::eventAwardVideoCallBack);
}

void ControlContinue::OnUpdate() {
    if (isOpenAD) return;
    timeBuyRuby -= platform::Time::deltaTime;
    // The check on timeBuyRubyStart keeps a start time of zero from being used as a divisor.
    if (imgTimeRun && timeBuyRubyStart > 0) imgTimeRun->fillAmount = timeBuyRuby / timeBuyRubyStart;
    if (countTime) countTime->text = CountText(timeBuyRuby);
    if (timeBuyRuby <= 0) {
        if (countTime) countTime->text = CountText(0);
        // The last step usually overshoots, say from 0.010 to -0.006 in a 16 ms frame, so the fill
        // is put back to exactly 0.
        if (imgTimeRun) imgTimeRun->fillAmount = 0;
        ControlEndgame::win = false;
        // The countdown goes on for the 0.1 s before the screen opens; it opens once.
        if (!closing_) {
            closing_ = true;
            StartRoutine(ShowEndGame());
        }
    }
}

void ControlContinue::ButtonContinue() {
    isOpenAD = true;
    if (ControlSound* sound = ControlSound::instance.Get()) sound->PlaySoundButton();
    if (GameADManager* ads = GameADManager::instance()) ads->ShowAwardVideo(kReviveVideo, true);
}

void ControlContinue::ButtonClose() {
    if (ControlSound* sound = ControlSound::instance.Get()) sound->PlaySoundButton();
    ControlEndgame::win = false;
    if (!closing_) {
        closing_ = true;
        StartRoutine(ShowEndGame());
    }
}

void ControlContinue::eventAwardVideoCallBack(const std::string& id) {
    if (id != kReviveVideo) return;
    if (GameControll* controller = GameControll::instane.Get()) controller->FinishAds();
}

void ControlContinue::eventAwardVideoFailCallBack(const std::string& id) {
    if (id == kReviveVideo) isOpenAD = false;
}

platform::Routine ControlContinue::ShowEndGame() {
    co_await platform::WaitSeconds(0.1);
    if (panelEndgame) panelEndgame->SetActive(true);
    gameObject().SetActive(false);
}
