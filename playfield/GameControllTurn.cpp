// The turn cycle: the volley and its firing routine, the speed-up timers, the come-back
// button, the pause button, scoring, the stars and the progress bar.
#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/TextMesh.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "playfield/BallControll.h"
#include "playfield/DataString.h"
#include "playfield/EffectStar.h"
#include "playfield/GameControll.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/PlayBounds.h"
#include "reward/SdkParams.h"
#include "shell/services/BackKeyStatus.h"
#include "shell/services/ControlSound.h"
#include "ui/UIManager.h"

using platform::GameObject;
using platform::Log;
using platform::Time;

namespace {

// Seconds between two balls of a volley, and from the release to the first (strictly
// more than this). The comparison runs on the exact engine times, so the only margin is
// for the rounding of the steps' sum: with steps every 0.02 s, the next ball leaves five
// steps after the last, and the first at the first step past 0.08 s after the release,
// which is a frame's time and may fall between two steps.
constexpr double kBallInterval = 0.08 + 1e-6;
// Fill of the progress bar once the first star is reached.
// How fast the star bar's fill closes on its target: this fraction of the way a second.
constexpr float kStarBarEasing = 3.0f;

void SetActive(const platform::Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void OpenPanel(const char* name) {
    if (UIManager* panels = UIManager::Instance())
        panels->Open(name);
    else
        Log::Error(std::string("Can't find ui with name:") + name);
}

void PlayStart() {
    if (ControlSound* sound = ControlSound::instance.Get()) sound->PlaySoundStart();
}

// The stars a saved game had reached when it was saved, by its own score and maximum: those
// were asked from the service as they came.
int32_t StarsOfTheSave() {
    const int32_t saved = platform::Prefs().GetInt(DataString::scorePlaying);
    const int32_t savedMax = platform::Prefs().GetInt(DataString::maxScorePlaying);
    if (saved < 10) return 0;
    if (savedMax <= 0 || saved < GameControll::SecondStarScore(savedMax)) return 1;
    return saved >= savedMax ? 3 : 2;
}

void ReportStar(int32_t level, int32_t star) {
    if (SdkParams* params = SdkParams::Instance())
        params->GetLevelStarReward(level, star);
    else
        Log::Debug("GameControll: no reward service; star " + std::to_string(star) + " not reported");
}

}  // namespace

// ---- Volley ----

void GameControll::StartVolley() {
    endTurn = false;
    SetActive(groupBallComeBack, true);
    SetActive(groupShootBall, false);
    if (txtSllBallStart) txtSllBallStart->gameObject().SetActive(false);
    SetActive(dangreous, false);
    StartRoutine(Duplicated());
    totalBallNow = totalBall;
    posSpawnBall = posBallFirst;
    previousTime = static_cast<float>(Time::time);
    previousTimeExact_ = Time::time;
    SetActive(ballDim, false);
    ballShooted = 0;
    ballEnd = false;
    BallControll::ballEnd = 0;
    BallControll::ballEndShow = 0;
    shotBall = true;
    StartRoutine(ShootBall());
}

platform::Routine GameControll::ShootBall() {
    while (shotBall) {
        if (ballShooted < totalBallNow) {
            if (Time::time - previousTimeExact_ > kBallInterval) {
                ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
                ObjectPooler* pool = pools ? pools->ballPooler.Get() : nullptr;
                if (!pool) {
                    Log::Error("GameControll: no ball pool; the volley stops");
                    shotBall = false;
                    co_return;
                }
                GameObject* ball = pool->GetPooledObject();
                ball->transform().SetPosition(platform::Vec3(posSpawnBall));
                BallControll::direction = direction;
                ball->SetActive(true);
                ++ballShooted;
                previousTime = static_cast<float>(Time::time);
                previousTimeExact_ = Time::time;
            }
            if (ballShooted == totalBallNow) {
                shotBall = false;
                SetActive(ballImageStart, false);
            }
        }
        co_await platform::NextPhysicsStep();
    }
}

platform::Routine GameControll::Duplicated() {
    co_await platform::WaitSeconds(5);
    if (!ballEnd) {
        eventX2.Raise();
        ShowSpeedUp(2);
    }
    BallControll::duplicate = 2;
    StartRoutine(Duplicated2());
}

platform::Routine GameControll::Duplicated2() {
    co_await platform::WaitSeconds(7);
    if (!ballEnd) {
        eventX2.Raise();
        ShowSpeedUp(4);
    }
    BallControll::duplicate = 4;
}

void GameControll::ShowSpeedUp(int32_t factor) {
    if (!x2) return;
    // The indicator reads the factor the balls now fly at, not the first step's.
    if (auto* label = x2->GetComponent<platform::Text>()) label->text = "x" + std::to_string(factor);
    x2->SetActive(true);
}

void GameControll::ButtonBallComeBack() {
    if (ControlSound* sound = ControlSound::instance.Get()) sound->PlaySoundButton();
    shotBall = false;
    PlaceBallImage(ballImageEnd, txtSllBallEnd, BallControll::posEnd);
    SetActive(ballImageEnd, true);
    if (txtSllBallEnd) txtSllBallEnd->gameObject().SetActive(true);
    SetActive(ballImageEndEffect, FireActive());
    SetActive(ballImageStart, false);
    StopAllRoutines();
    eventBallComeBack.Raise();
    StartRoutine(BallControll::CheckEndTurn());
}

void GameControll::ButtonPause() {
    if (ControlSound* sound = ControlSound::instance.Get()) sound->PlaySoundButton();
    BackDeviceGameStatus::status = BackDeviceGameStatus::kPause;
    if (BoardClearedAndNoBricks()) {
        if (levelPlaying >= platform::Prefs().GetInt(DataString::levelUnlock))
            platform::Prefs().SetInt(DataString::levelUnlock, levelPlaying + 1);
        platform::Prefs().SetInt(DataString::playing, 0);
        StoreBestStars();
    }
    OpenPanel("PanelPause");
    // Freezing play without a pause panel to undo it would lock the game for good.
    UIManager* panels = UIManager::Instance();
    if (panels && panels->IsOpening("PanelPause"))
        Time::timeScale = 0;
    else
        Log::Error("GameControll: no pause panel; play is not frozen");
}

// ---- Score and stars ----

void GameControll::CalculateScore() {
    // Held at the int's end: a volley through a huge level must not turn the score negative.
    score = PlayBounds::SaturatingAdd(score, baseScore);
    baseScore = PlayBounds::SaturatingAdd(baseScore, 10);
    SetStar(false);
}

void GameControll::SetStar(bool isRecovery) {
    ratioScore = StarBarFill(score, maxScore);
    if (txtScore) txtScore->text = std::to_string(score);
    if (score == 0) {
        StarMarkReset(effectStar1.Get());
        StarMarkReset(effectStar2.Get());
        StarMarkReset(effectStar3.Get());
        starMarksLit = 0;
        setFillAmountOneStar = 0;
        SetProgressFill(0);
    }
    const int32_t secondStar = SecondStarScore(maxScore);
    // The stars count (and are reported) at once; their marks light as the fill gets there.
    // A resumed game recalculates its maximum from the squares left, so its score may pass
    // stars it had not reached when saved: those are asked for now, the others were asked
    // in play. Either way each star the level shows is asked once.
    const int32_t askedInPlay = isRecovery ? StarsOfTheSave() : 0;
    const auto askResumed = [&](int32_t reached) {
        if (isRecovery && reached > askedInPlay) ReportStar(levelPlaying, reached);
    };
    if (score >= 10 && star <= 0) {
        star = 1;
        PlayStart();
        if (!isRecovery) {
            OpenPanel("RedpacketFlyUI");
            evect_Star.Raise(1);
            ReportStar(levelPlaying, 1);
        }
        askResumed(1);
    }
    // Without a maximum (no level) only the first star can come.
    if (maxScore > 0 && score >= secondStar && star <= 1) {
        star = 2;
        PlayStart();
        if (!isRecovery) {
            OpenPanel("RedpacketFlyUI1");
            evect_Star.Raise(2);
            ReportStar(levelPlaying, 2);
        }
        askResumed(2);
    }
    if (maxScore > 0 && score >= maxScore && star <= 2) {
        star = 3;
        PlayStart();
        if (!isRecovery) {
            OpenPanel("RedpacketFlyUI2");
            evect_Star.Raise(3);
            ReportStar(levelPlaying, 3);
        }
        askResumed(3);
    }
    StarMarkSetScore(effectStar1.Get(), 10);
    StarMarkSetScore(effectStar2.Get(), secondStar);
    StarMarkSetScore(effectStar3.Get(), maxScore);
    if (isRecovery) {
        // A resumed game shows its bar as it was, at once.
        SetProgressFill(ratioScore);
        LightReachedStarMarks();
        return;
    }
    StartRoutine(RunLineStar());
}

platform::Routine GameControll::RunLineStar() {
    while (true) {
        const float fill = ProgressFill();
        if (!(ratioScore > fill)) {
            LightReachedStarMarks();
            co_return;
        }
        const float t = platform::Clamp01(Time::deltaTime * kStarBarEasing);
        const float next = fill + (ratioScore - fill) * t;
        // Close to the target the step rounds away to nothing: land on it instead of
        // running for ever.
        SetProgressFill(next == fill ? ratioScore : next);
        LightReachedStarMarks();
        co_await platform::NextFrame();
    }
}

void GameControll::LightReachedStarMarks() {
    GameObject* marks[] = {effectStar1.Get(), effectStar2.Get(), effectStar3.Get()};
    // Within a pixel of the mark on the widest bar: the eased fill only closes in on it.
    constexpr float kAtMark = 0.002f;
    const float fill = ProgressFill();
    while (starMarksLit < star && starMarksLit < 3 && fill + kAtMark >= kStarMarkAt[starMarksLit]) {
        StarMarkWin(marks[starMarksLit]);
        ++starMarksLit;
    }
}

float GameControll::ProgressFill() const {
    return imgRunStar ? imgRunStar->fillAmount : 0.0f;
}

void GameControll::SetProgressFill(float fill) {
    if (imgRunStar) imgRunStar->fillAmount = fill;
}

// ---- Star marks ----
// Each mark along the progress bar is a star widget.

void GameControll::StarMarkReset(GameObject* mark) {
    if (auto* effect = mark ? mark->GetComponent<EffectStar>() : nullptr) effect->Reset();
}

void GameControll::StarMarkWin(GameObject* mark) {
    if (auto* effect = mark ? mark->GetComponent<EffectStar>() : nullptr) effect->Win();
}

void GameControll::StarMarkSetScore(GameObject* mark, int32_t value) {
    if (auto* effect = mark ? mark->GetComponent<EffectStar>() : nullptr) effect->SetScore(value);
}
