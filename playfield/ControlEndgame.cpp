/*
 * Shows how a level ended and carries the player on from it. OnEnable branches on the static win
 * flag: a win saves the stars and starts separate routines for the stars, the score and the
 * settlement offer, while a failure writes its texts at once. ButtonNext, ButtonRetry and the
 * full-stars callback refill GameControll's static totalBall and then start CallNewLevel, which
 * hands over to GameControll::StartPlay a frame later. settlementPending_ is shared by OfferLater
 * and OnDisable, so whichever comes first makes the win's offer and the other finds nothing to do.
 */
#include "playfield/ControlEndgame.h"

#include <algorithm>
#include <cmath>

#include "ads_analytics/GameADManager.h"
#include "ads_analytics/GameAnalyticMgr.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Animator.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "playfield/CheckGameEndFail.h"
#include "playfield/Confetti.h"
#include "playfield/DataString.h"
#include "playfield/EffectStar.h"
#include "playfield/GameControll.h"
#include "playfield/ObjectPoolerManager.h"
#include "reward/SdkParams.h"
#include "reward/bridge/GameWindowID.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "shell/services/BackKeyStatus.h"
#include "shell/services/ControlSound.h"

using platform::Prefs;

namespace {

// Passed to ShowAwardVideo and compared in FullofStarsCallBack, which is also called for other
// videos such as the revive.
constexpr const char* kFullStarsVideo = "1004";
constexpr int kMenuScene = 2;

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void ButtonSound() {
    if (ControlSound* sound = ControlSound::instance.Get()) sound->PlaySoundButton();
}

void ReportLevel() {
    if (RedpacketSDKManager* sdk = RedpacketSDKManager::Instance())
        sdk->reportLevel(GameControll::levelPlaying);
}

void ShowSettlementRedPacket() {
    if (SdkParams* params = SdkParams::Instance()) params->ShowSettlementRedPacket();
}

int32_t Stars() {
    GameControll* controller = GameControll::instane.Get();
    return controller ? controller->star : 0;
}

int32_t Score() {
    GameControll* controller = GameControll::instane.Get();
    return controller ? controller->score : 0;
}

std::string ScoreText(int32_t score) {
    return "得分 " + std::to_string(score);
}

}  // namespace

void ControlEndgame::DeclareRefs(platform::RefList& refs) {
    refs(imgStatus, txtStatus, txtStage, butNext, butReplay, butAllstar, butFullstarNext, allstarBtnImg,
         fullofstarCount, effectStar, animStatus, txtScore, confetti);
}

// The preference key is the bare level number, so level 12 keeps its best under "12". A replay
// worth 2 stars on a level saved with 3 writes nothing.
void ControlEndgame::SetEndGame() {
    const std::string key = std::to_string(GameControll::levelPlaying);
    const int32_t star = Stars();
    if (Prefs().GetInt(key) < star) Prefs().SetInt(key, star);
}

void ControlEndgame::ClearBoard() {
    if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance()) {
        pools->gameObject().transform().SetPosition({0, 0, 0});
        pools->OffAllObject();
    }
}

// Levels count from 1 and startBalls from 0, so level 1 reads entry 0. On false totalBall is left
// untouched, and ButtonNext takes that result as the sign of having gone past the last level.
bool ControlEndgame::TakeStartBalls() {
    const int32_t index = GameControll::levelPlaying - 1;
    if (index < 0 || index >= static_cast<int32_t>(GameControll::startBalls.size())) {
        platform::Log::Error("ControlEndgame: no start balls for level " +
                             std::to_string(GameControll::levelPlaying));
        return false;
    }
    GameControll::totalBall = GameControll::startBalls[index];
    return true;
}

// The count is read from the bridge here and kept for FullofStars, which refuses at zero or below.
// Without a bridge it is 0, so the button turns grey and does nothing.
void ControlEndgame::Uses() {
    RedpacketSDKManager* sdk = RedpacketSDKManager::Instance();
    fullStarCount = sdk ? sdk->getLevelCheatCount() : 0;
    if (allstarBtnImg) allstarBtnImg->sprite = fullStarCount != 0 ? mAllStarnormal : mAllStarGery;
    if (fullofstarCount) fullofstarCount->text = "今日剩余次数" + std::to_string(fullStarCount);
}

void ControlEndgame::OnEnable() {
    GameADManager::eventAwardVideoCallBack.Add(this, &ControlEndgame::FullofStarsCallBack);
    BackDeviceGameStatus::status = BackDeviceGameStatus::kLevelEnd;
    ControlSound* sound = ControlSound::instance.Get();
    if (win) {
        if (sound) sound->PlaySoundWin();
        if (imgStatus) imgStatus->sprite = spriteComplete;
        if (txtStatus) txtStatus->text = textComplete;
        SetActive(butReplay, false);
        if (animStatus) animStatus->SetEnabled(true);
        const int32_t star = Stars();
        const bool full = star >= 3;
        SetActive(butAllstar, !full);
        // Exactly one of butNext and butFullstarNext is shown on a win: the first with three
        // stars, the second with fewer.
        SetActive(butNext, full);
        SetActive(butFullstarNext, !full);
        // The uses left today belong to the full-stars offer: no offer, no count.
        if (fullofstarCount) fullofstarCount->gameObject().SetActive(!full);
        if (!full) Uses();
        if (star >= 1 && star <= 3) unitStar = star;
        StartRoutine(AnimStar());
        SetEndGame();
        // The offer waits for the stars and the score (OfferLater).
        settlementPending_ = true;
        // unitStar has to be set before this. Three stars give 0.5 * 3 + 0.8 = 2.3 s, after the
        // last pop at 1.5 s; a single star gives 1.3 s, still after the score has finished at 1.2
        // s.
        StartRoutine(OfferLater(platform::Time::time + SettlementAt(unitStar)));
        StartRoutine(CountScore(Score()));
        ReportLevel();
    } else {
        if (sound) sound->PlaySoundEndGameFail();
        if (imgStatus) imgStatus->sprite = spriteFail;
        if (txtStatus) txtStatus->text = textFail;
        SetActive(butNext, false);
        SetActive(butReplay, true);
        SetActive(butAllstar, true);
        SetActive(butFullstarNext, false);
        if (animStatus) animStatus->SetEnabled(false);
        if (fullofstarCount) fullofstarCount->gameObject().SetActive(true);
        Uses();
        if (txtScore) txtScore->text = ScoreText(Score());
    }
    if (txtStage) txtStage->text = "关卡 - " + std::to_string(GameControll::levelPlaying);
    if (RedpacketSDKManager* sdk = RedpacketSDKManager::Instance())
        sdk->onGameWindowShow(GameWindowID::LevelEnd, 0);
}

void ControlEndgame::OnDisable() {
    GameADManager::eventAwardVideoCallBack.Remove(this, &ControlEndgame::FullofStarsCallBack);
    // Left before the win's staging was over: the level's offer still comes, once.
    OfferSettlement();
    // Play switches the confetti's object on, so a burst still falling is cut short here instead
    // of showing up at the next opening.
    if (confetti) confetti->gameObject().SetActive(false);
    if (RedpacketSDKManager* sdk = RedpacketSDKManager::Instance())
        sdk->onGameWindowClose(GameWindowID::LevelEnd, 0);
}

// Star i is due at 0.5 * (i + 1) seconds: 0.5, 1.0 and 1.5 for a full win. The second loop bound
// keeps unitStar from indexing past the effectStar array.
platform::Routine ControlEndgame::AnimStar() {
    // Counted from the opening, not star to star, so frame rounding does not add up.
    const double opened = platform::Time::time;
    for (int32_t i = 0; i < unitStar && i < static_cast<int32_t>(effectStar.size()); ++i) {
        const double at = opened + kStarInterval * (i + 1);
        // The small margin accepts a frame whose clock falls just short of the mark through
        // rounding; without it the star would wait one frame more.
        co_await platform::Until([at] { return platform::Time::time >= at - 1e-4; });
        if (effectStar[i]) effectStar[i]->WinPop();
        if (ControlSound* sound = ControlSound::instance.Get()) sound->PlaySoundStarPop(i);
        // i counts from 0, so the burst goes with the third star.
        if (i == 2 && confetti) confetti->Play();
    }
}

platform::Routine ControlEndgame::CountScore(int32_t to) {
    const double from = platform::Time::time;
    while (true) {
        // k is the share of the time gone, held at 1. Halfway, at 0.6 s, k is 0.5 and the eased
        // share is 1 - 0.125 = 0.875, so a score of 1000 already reads 875.
        const double k = std::min(1.0, (platform::Time::time - from) / kScoreSeconds);
        // Fast at first, slowing into the final figure.
        const double eased = 1 - (1 - k) * (1 - k) * (1 - k);
        if (txtScore) txtScore->text = ScoreText(static_cast<int32_t>(std::lround(to * eased)));
        // Tested after the text is written, so the last figure shown is the exact score.
        if (k >= 1) co_return;
        co_await platform::NextFrame();
    }
}

platform::Routine ControlEndgame::OfferLater(double at) {
    co_await platform::Until([at] { return platform::Time::time >= at - 1e-4; });
    OfferSettlement();
}

void ControlEndgame::OfferSettlement() {
    // A failed level never raises this flag, so closing its screen makes no offer from here.
    if (!settlementPending_) return;
    // Lowered before the offer opens, so that a second call in the meantime finds nothing pending.
    settlementPending_ = false;
    ShowSettlementRedPacket();
}

void ControlEndgame::ButtonNext() {
    ButtonSound();
    ReportLevel();
    ClearBoard();
    // Past the last level the same level is played again.
    ++GameControll::levelPlaying;
    if (!TakeStartBalls()) {
        // With 50 entries, going on from level 50 tries 51, finds none and steps back to 50; the
        // second call then fills in level 50's own ball count.
        --GameControll::levelPlaying;
        TakeStartBalls();
    }
    StartRoutine(CallNewLevel(0));
}

void ControlEndgame::ButtonRetry() {
    ButtonSound();
    ClearBoard();
    TakeStartBalls();
    StartRoutine(CallNewLevel(0));
}

void ControlEndgame::ButtonClose() {
    ButtonSound();
    ClearBoard();
    StartRoutine(CallSceneMenu(0));
}

// Only asks for the video. The stars are granted in FullofStarsCallBack, once the award event
// arrives with this id.
void ControlEndgame::FullofStars() {
    if (fullStarCount <= 0) return;
    GameAnalyticMgr::UsedFullStar();
    if (GameADManager* ads = GameADManager::instance()) ads->ShowAwardVideo(kFullStarsVideo, false);
}

void ControlEndgame::FullofStarsCallBack(const std::string& id) {
    if (id != kFullStarsVideo) return;
    if (RedpacketSDKManager* sdk = RedpacketSDKManager::Instance()) sdk->onLevelCheatUsed();
    // A win has its own offer through settlementPending_, so only a failed level opens one here.
    if (!win) ShowSettlementRedPacket();
    // Copied before levelPlaying moves on, so that the stars and the unlock are stored for the
    // level just finished.
    const int32_t level = GameControll::levelPlaying;
    {
        // Three stars, the next level and the dropped save: one transaction.
        platform::PreferencesStore::Batch batch(Prefs());
        Prefs().SetInt(std::to_string(level), 3);
        // Finishing level 7 with 7 unlocked opens 8; taking the stars on level 5 leaves the unlock
        // at 7.
        if (level >= Prefs().GetInt(DataString::levelUnlock))
            Prefs().SetInt(DataString::levelUnlock, level + 1);
        // GameControll reads this flag to decide whether to resume, so the board being left behind
        // is not offered again.
        Prefs().SetInt(DataString::playing, 0);
    }
    ButtonSound();
    ClearBoard();
    ReportLevel();
    ++GameControll::levelPlaying;
    if (!TakeStartBalls()) {
        --GameControll::levelPlaying;
        TakeStartBalls();
    }
    StartRoutine(CallNewLevel(0));
}

// A time of 0 still waits for the next frame, so the button's handler has returned before the new
// level is set up and this screen goes away.
platform::Routine ControlEndgame::CallNewLevel(float time) {
    if (time > 0)
        co_await platform::WaitSeconds(time);
    else
        co_await platform::NextFrame();
    CheckGameEndFail::checkWatchedVideos = false;
    if (GameControll* controller = GameControll::instane.Get()) controller->StartPlay();
    // This runs OnDisable, which makes a win's offer if the player moved on before it was due.
    gameObject().SetActive(false);
}

platform::Routine ControlEndgame::CallSceneMenu(float time) {
    if (time > 0)
        co_await platform::WaitSeconds(time);
    else
        co_await platform::NextFrame();
    platform::Engine::Current().LoadScene(kMenuScene);
}
