// The props: the three prop buttons, the rewarded video that earns one, the extra balls
// and their return, the fire glow, the per-advance countdown, and the revive steps.
#include <algorithm>
#include <string>

#include "ads_analytics/GameADManager.h"
#include "ads_analytics/GameAnalyticMgr.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/TextMesh.h"
#include "platform/prefs/PreferencesStore.h"
#include "playfield/CheckGameEndFail.h"
#include "playfield/ControlEndgame.h"
#include "playfield/GameControll.h"
#include "playfield/PlayBounds.h"
#include "shell/services/BackKeyStatus.h"
#include "shell/services/ControlSound.h"
#include "shell/services/HintManager.h"
#include "shell/services/PlayerData.h"
#include "ui/Scheduler.h"

using platform::GameObject;
using platform::Prefs;

namespace {

// Seconds from the bomb's blast to the end of the turn it causes.
constexpr float kBombEndTurnDelay = 0.66f;

// A reference that is not set is skipped, so callers need no test of their own.
void SetActive(const platform::Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Does nothing without an ad manager. The codes passed in are the ones eventAwardVideoCallBack
// matches, so both places must change together.
void ShowAwardVideo(const char* scene) {
    if (GameADManager* ads = GameADManager::instance()) ads->ShowAwardVideo(scene, false);
}

// Swells a ball-count label and lets it settle again (the label's "pulse" state).
void Pulse(const platform::Ref<platform::TextMesh>& label) {
    if (!label || !label->gameObject().ActiveInHierarchy()) return;
    if (auto* animator = label->gameObject().GetComponent<platform::Animator>())
        animator->Play(GameControll::kPulseState);
}

}  // namespace

// ---- Buttons ----

void GameControll::IncFire() {
    PlayerData& data = PlayerData::Instance();
    // The cooldown is tested before the stock, so no video is offered while it runs, even with no
    // prop left. The other two buttons keep the same order.
    if (data.mFireBallCD() > 0) {
        HintManager::AddHint("道具冷却中");
        return;
    }
    if (data.mFireBallNum() <= 0) {
        ShowAwardVideo("1001");
        return;
    }
    UsedFire();
}

void GameControll::ReviveBomb() {
    PlayerData& data = PlayerData::Instance();
    if (data.mBombBallCD() > 0) {
        HintManager::AddHint("道具冷却中");
        return;
    }
    if (data.mBombBallNum() <= 0) {
        ShowAwardVideo("1002");
        return;
    }
    UsedReviveBomb();
}

void GameControll::IncBallNum() {
    PlayerData& data = PlayerData::Instance();
    if (data.mIncreaseBallCD() > 0) {
        HintManager::AddHint("道具冷却中");
        return;
    }
    if (data.mIncreaseBallNum() <= 0) {
        ShowAwardVideo("1003");
        return;
    }
    UsedIncBall();
}

// Adds one to the stock without using the prop, so the button has to be pressed again. An unknown
// id changes nothing.
void GameControll::eventAwardVideoCallBack(const std::string& id) {
    PlayerData& data = PlayerData::Instance();
    if (id == "1002")
        data.mBombBallNum(data.mBombBallNum() + 1);
    else if (id == "1001")
        data.mFireBallNum(data.mFireBallNum() + 1);
    else if (id == "1003")
        data.mIncreaseBallNum(data.mIncreaseBallNum() + 1);
}

// ---- Using a prop ----

void GameControll::UsedFire() {
    GameAnalyticMgr::UsedFire();
    // A prop use is one transaction: never the prop spent without its effect, or the reverse.
    platform::PreferencesStore::Batch batch(Prefs());
    PlayerData& data = PlayerData::Instance();
    // Cooldown and effect are both counted in calls of ChangePropCount, so a 1 is used up by the
    // next call.
    data.mFireBallCD(1);
    data.mFireBallCount(1);
    data.mFireBallNum(data.mFireBallNum() - 1);
}

void GameControll::UsedIncBall() {
    Pulse(txtSllBallStart);
    Pulse(txtSllBallEnd);
    GameAnalyticMgr::UsedInc();
    platform::PreferencesStore::Batch batch(Prefs());
    PlayerData& data = PlayerData::Instance();
    data.mIncreaseBallCount(1);
    data.mIncreaseBallCD(1);
    data.mIncreaseBallNum(data.mIncreaseBallNum() - 1);
    // Called while the batch is still open, so the new ball counts are stored together with the
    // spent prop.
    ChangeIncBallNum();
}

// Doubles the balls and stores the number added, so that it can be taken back later: 30 balls
// become 60, with 30 under "ib".
void GameControll::ChangeIncBallNum() {
    const int32_t n = totalBall;
    totalBall = 2 * n;
    totalBallNow = totalBall;
    Prefs().SetInt("ib", n);
    Prefs().SetInt("f", totalBall);
    SetBallText();
}

// Subtracts the stored number instead of halving, so balls gained in between are kept: 60 balls
// that have grown to 65, with 30 stored, end at 35.
void GameControll::ChangeDecBallNum() {
    // The balls the prop added, as stored; never so many that no ball would be left.
    const int32_t added = PlayBounds::Bounded(Prefs().GetInt("ib"), 0, std::max(0, totalBall - 1),
                                              "The stored extra balls \"ib\"");
    platform::PreferencesStore::Batch batch(Prefs());
    totalBall -= added;
    totalBallNow = totalBall;
    Prefs().SetInt("f", totalBall);
    // With 0 stored, a repeated call takes nothing away. ChangeBallNumEvent relies on this, as it
    // calls here whenever the count is 0, not just when the effect has run out.
    Prefs().SetInt("ib", 0);
    SetBallText();
}

void GameControll::UsedReviveBomb() {
    GameAnalyticMgr::UsedBomb();
    if (ControlSound* sound = ControlSound::instance.Get()) sound->PlaySoundBomb();
    if (reviveBoomObj) {
        // Walks the whole subtree with a stack, parents before children, and switches on each
        // object itself, so a child that was turned off on its own comes back too.
        std::vector<GameObject*> below{reviveBoomObj.Get()};
        while (!below.empty()) {
            GameObject* object = below.back();
            below.pop_back();
            object->SetActive(true);
            for (const auto& child : object->Children()) below.push_back(child.get());
        }
    }
    SetActive(dangreous, false);
    platform::PreferencesStore::Batch batch(Prefs());
    PlayerData& data = PlayerData::Instance();
    data.mBombBallCD(1);
    data.mBombBallNum(data.mBombBallNum() - 1);
    // The turn ends only after the delay, while the prop is already spent when this method
    // returns.
    Scheduler::Instance().AddTimer(kBombEndTurnDelay, false, OnScheduler(this, &GameControll::EndTurn));
}

// ---- Turn bookkeeping ----

void GameControll::InitPropInfo() {
    // Clears the running effects but leaves stock and cooldowns alone. LoadGame does not call it,
    // so a resumed attempt keeps its effects.
    platform::PreferencesStore::Batch batch(Prefs());
    PlayerData& data = PlayerData::Instance();
    data.mBomBallCount(0);
    data.mFireBallCount(0);
    data.mIncreaseBallCount(0);
}

void GameControll::ChangePropCount() {
    platform::PreferencesStore::Batch batch(Prefs());
    PlayerData& data = PlayerData::Instance();
    // Each counter is tested first and stops at 0. ChangeBallNumEvent compares with exactly 0, so
    // a count of -1 would keep the extra balls from being taken back.
    if (data.mFireBallCount() > 0) data.mFireBallCount(data.mFireBallCount() - 1);
    if (data.mBomBallCount() > 0) data.mBomBallCount(data.mBomBallCount() - 1);
    if (data.mIncreaseBallCount() > 0) data.mIncreaseBallCount(data.mIncreaseBallCount() - 1);
    if (data.mFireBallCD() > 0) data.mFireBallCD(data.mFireBallCD() - 1);
    if (data.mBombBallCD() > 0) data.mBombBallCD(data.mBombBallCD() - 1);
    if (data.mIncreaseBallCD() > 0) data.mIncreaseBallCD(data.mIncreaseBallCD() - 1);
}

void GameControll::ChangeFireEvent() {
    const bool fire = FireActive();
    // The glow is changed only beside a ball image that is switched on itself; next to a hidden
    // image it stays as it was.
    if (ballImageEnd && ballImageEnd->ActiveSelf()) SetActive(ballImageEndEffect, fire);
    if (ballImageStart && ballImageStart->ActiveSelf()) SetActive(ballImageStartEffect, fire);
}

void GameControll::ChangeBallNumEvent() {
    if (PlayerData::Instance().mIncreaseBallCount() == 0) ChangeDecBallNum();
}

// ---- Revive ----

void GameControll::FinishAds() {
    SetActive(panelEndgame, false);
    SetActive(panelContinue, false);
    SetActive(dangreous, false);
    shotBall = false;
    CheckGameEndFail::checkWatchedVideos = true;
    BackDeviceGameStatus::status = BackDeviceGameStatus::kPlaying;
    // Started last, so that it finds the panels closed, shotBall cleared and the status back at
    // playing.
    StartRoutine(ObjectMoveUp());
}

void GameControll::SkipAds() {
    // Set before the panel is switched on, so that anything reading it on activation already finds
    // a loss.
    ControlEndgame::win = false;
    SetActive(panelEndgame, true);
    SetActive(dangreous, false);
}
