// The controller's life: creation, scene start, the start decision (new level or resume),
// level set-up, the finish of every start, and the small services the rest of the play
// field calls (ball images, panels, events).
#include "playfield/GameControll.h"

#include <string>

#include "ads_analytics/GameADManager.h"
#include "ads_analytics/RemoteSettingsHandler.h"
#include "platform/core/CloneMap.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "playfield/BallControll.h"
#include "playfield/BoardMeasures.h"
#include "playfield/CheckGameEndFail.h"
#include "playfield/DataString.h"
#include "playfield/PlayBounds.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "shell/services/ControlSound.h"
#include "shell/services/PlayerData.h"
#include "shell/services/SoundSetting.h"
#include "ui/UIManager.h"

using platform::GameObject;
using platform::Log;
using platform::Prefs;
using platform::Vec2;

namespace {

// Where the first volley of a level leaves from.
constexpr Vec2 kLaunchStart{0, BoardMeasures::kLaunchY};

void SetActive(const platform::Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

GameControll::GameControll(const GameControll& other) = default;

void GameControll::DeclareRefs(platform::RefList& refs) {
    // The list holds addresses, so the fields themselves are registered and not copies of them.
    for (auto* ref :
         {&tutorial, &panelContinue, &ballDim, &x2, &dangreous, &effectStar1, &effectStar2, &effectStar3,
          &panelEndgame, &groupShootBall, &groupBallComeBack, &panelPause, &reviveBoomObj, &item,
          &ballImageStart, &ballImageEnd, &ballImageStartEffect, &ballImageEndEffect, &mBoxUI})
        refs(*ref);
    refs(txtScore);
    refs(txtStage);
    refs(imgRunStar);
    refs(boxCheckAll);
    refs(lineRenderer1);
    refs(lineRenderer2);
    refs(txtSllBallStart);
    refs(txtSllBallEnd);
    refs(slider);
    refs(ObjectPooling);
}

// ---- Lifecycle ----

void GameControll::OnCreate() {
    // Removing first keeps a single subscription.
    PlayerData::event_fireChange.Remove(this, &GameControll::ChangeFireEvent);
    PlayerData::event_fireChange.Add(this, &GameControll::ChangeFireEvent);
    PlayerData::event_IncreaseChange.Remove(this, &GameControll::ChangeBallNumEvent);
    PlayerData::event_IncreaseChange.Add(this, &GameControll::ChangeBallNumEvent);

    // The first controller keeps the place: one created later does not take over instane while it
    // is still set.
    if (!instane) instane = this;

    if (ControlSound* sound = ControlSound::instance.Get()) {
        if (SettingPauseSound::sound)
            sound->OnSound();
        else
            sound->OffSound();
    }

    // Defaults of a first start, written again at the next should they be lost.
    platform::PreferencesStore::Batch defaults(Prefs());
    Prefs().SetDefaultInt(DataString::levelUnlock, 1);
    // "1" is the key of level 1's best stars, the same one ControlEndgame::SetEndGame writes.
    Prefs().SetDefaultInt("1", 0);
}

void GameControll::OnEnable() {
    GameADManager::eventAwardVideoCallBack.Remove(this, &GameControll::eventAwardVideoCallBack);
    GameADManager::eventAwardVideoCallBack.Add(this, &GameControll::eventAwardVideoCallBack);
}

void GameControll::OnDisable() {
    PlayerData::event_fireChange.Remove(this, &GameControll::ChangeFireEvent);
    PlayerData::event_IncreaseChange.Remove(this, &GameControll::ChangeBallNumEvent);
    GameADManager::eventAwardVideoCallBack.Remove(this, &GameControll::eventAwardVideoCallBack);
}

// The order matters. startBalls must be filled before DecideStart, because SetUpLevel looks the
// level up in it, and FinishStart comes last because it saves the state that DecideStart has
// prepared.
void GameControll::OnStart() {
    slMoveNext = 0;
    // The revive becomes available again here once the bottom trigger exists.
    firstLoaded = true;
    SetProgressFill(0);
    shotBall = false;
    vectorUnit = {0, Yspace + 0.99f};
    LoadStartBalls();
    ObjectPooling = GameObject::Find("ObjectPooling");
    // The start goes on without the holder; the error is logged here because the fault would
    // otherwise show only later, as a board that stands still.
    if (!ObjectPooling) Log::Error("GameControll: no pool holder \"ObjectPooling\"; the board cannot move");
    if (ControlSound* sound = ControlSound::instance.Get()) sound->PlaySoundStart();
    DecideStart();
    FinishStart();
}

// ---- Starting a level ----

void GameControll::DecideStart() {
    // levelPlaying is static, and 0 means that no level has been chosen yet. In that case a saved
    // game comes first, and without one the level stored under levelUnlock is started.
    const int32_t unlocked = Prefs().GetInt(DataString::levelUnlock);
    const bool saved = Prefs().GetInt(DataString::playing) != 0;
    if (levelPlaying == 0) {
        if (saved) {
            LoadGame();
            return;
        }
        InitPropInfo();
        PlayStartEffect();
        levelPlaying = unlocked;
        SetUpLevel();
        return;
    }
    // A chosen level is resumed only if all three conditions hold. With level 7 unlocked, playing
    // set and levelSave at 7, choosing 7 resumes the game, while choosing 4 falls through to a new
    // start.
    if (levelPlaying == unlocked && saved && levelPlaying <= Prefs().GetInt(DataString::levelSave)) {
        LoadGame();
        return;
    }
    InitPropInfo();
    PlayStartEffect();
    SetUpLevel();
}

// Starts a level inside the running scene, as ControlEndgame::CallNewLevel does. It repeats the
// resets of OnStart but relies on startBalls and ObjectPooling from there, so OnStart must have
// run first.
void GameControll::StartPlay() {
    // A fresh attempt: its one revive is offered again.
    CheckGameEndFail::checkWatchedVideos = false;
    slMoveNext = 0;
    firstLoaded = true;
    SetProgressFill(0);
    shotBall = false;
    if (ControlSound* sound = ControlSound::instance.Get()) sound->PlaySoundStart();
    SetActive(dangreous, false);
    // Only the object itself is hidden. Its parent has to be on, or switching the object on later
    // would show nothing.
    if (dangreous && dangreous->Parent()) dangreous->Parent()->SetActive(true);
    SetActive(groupBallComeBack, false);
    SetActive(groupShootBall, true);
    if (levelPlaying == 0) {
        if (Prefs().GetInt(DataString::playing) != 0) {
            LoadGame();
        } else {
            InitPropInfo();
            PlayStartEffect();
            // Must come before SetUpLevel, which takes the level to build from levelPlaying.
            levelPlaying = Prefs().GetInt(DataString::levelUnlock);
            SetUpLevel();
        }
    } else {
        // A saved game is never resumed here.
        InitPropInfo();
        PlayStartEffect();
        SetUpLevel();
    }
    FinishStart();
}

// Builds the level in levelPlaying from its start. levelReady_ is lowered first, so a set-up that
// breaks off cannot pass for a finished one; after the map is loaded it decides whether pieces are
// spawned, and FinishStart reads it to decide whether the game is saved.
bool GameControll::SetUpLevel() {
    levelReady_ = false;
    // With 50 entries, levels 1 to 50 pass. An empty list turns every level away here, before the
    // index below is used.
    if (levelPlaying < 1 || levelPlaying > static_cast<int32_t>(startBalls.size())) {
        Log::Error("Level " + std::to_string(levelPlaying) +
                   " cannot be set up: it has no entry in ball_starting");
        // The lists are emptied and the routines stopped, so that nothing of an earlier level runs
        // on after the failure.
        keys.clear();
        values.clear();
        StopAllRoutines();
        return false;
    }
    totalBall = startBalls[levelPlaying - 1];
    if (totalBall < 1) {
        // A volley without balls would never end its turn.
        Log::Error("Level " + std::to_string(levelPlaying) + " starts with " + std::to_string(totalBall) +
                   " balls in ball_starting; it gets 1");
        totalBall = 1;
    }
    if (txtStage) txtStage->text = std::to_string(levelPlaying);
    // Both launch points go back to the start before the ball image is shown, because
    // ShowBallImageAtStart places it at posEnd. totalBall must be final by then too, since the
    // same call writes the count beside the ball.
    posBallFirst = kLaunchStart;
    BallControll::posEnd = kLaunchStart;
    ShowBallImageAtStart();
    star = 0;
    starMarksLit = 0;
    score = 0;
    // Stopped before the new map is loaded, so that no routine of the last attempt works on the
    // new board.
    StopAllRoutines();
    LoadDataMap();
    GetPositionSpawnItem();
    // Spawning depends on the map, so it is skipped when loading has left the level not ready.
    if (levelReady_) SpawnItemFirst();
    CalculateMaxScore();
    SetStar(false);
    return levelReady_;
}

// The common end of new and resumed starts. It opens the first turn, applies the remote ball bonus
// and writes the save, in that order, so the saved ball count already includes the bonus.
void GameControll::FinishStart() {
    if (levelPlaying == 1) SetActive(tutorial, true);
    if (!levelReady_) {
        // Nothing to play; the previous saved game (if any) is left as it was.
        endTurn = false;
        return;
    }
    endTurn = true;
    if (RemoteSettingsHandler* remote = RemoteSettingsHandler::remoteSettingsHandler.Get()) {
        remote->Refresh();
        // The bonus may be negative, so its range runs both ways and the sum gets a range of its
        // own: 2 balls with a bonus of -3 would come to -1, below the minimum of 1. Adding in 64
        // bits keeps the sum from overflowing before it is checked.
        const int32_t bonus = PlayBounds::Bounded(remote->ball_bonus, -PlayBounds::kMaxStartBalls,
                                                  PlayBounds::kMaxStartBalls, "The remote ball_bonus");
        totalBall = PlayBounds::Bounded(int64_t{totalBall} + bonus, 1, PlayBounds::kMaxBalls,
                                        "The ball count with the remote bonus");
    }
    // The saved game becomes resumable together with its first save, never before it.
    platform::PreferencesStore::Batch batch(Prefs());
    Prefs().SetInt(DataString::playing, 1);
    SaveGame();
}

// The list is cleared before the text is looked up, so a missing resource leaves it empty instead
// of keeping old entries, and SetUpLevel then refuses every level. The callers go on regardless of
// the result.
bool GameControll::LoadStartBalls() {
    startBalls.clear();
    std::optional<std::string> text = platform::Resources::LoadText("ball_starting");
    if (!text) {
        Log::Error("GameControll: ball_starting is missing; no level can be set up");
        return false;
    }
    return ParseStartBalls(*text, startBalls);
}

// Two ball images take turns: this one stands where the volley leaves from, with the full count,
// while the end image stays hidden until SetPosBallFirst places it.
void GameControll::ShowBallImageAtStart() {
    PlaceBallImage(ballImageStart, txtSllBallStart, BallControll::posEnd);
    ShowStartBall();
    SetActive(ballImageEnd, false);
}

void GameControll::ShowStartBall() {
    SetBallText();
    SetActive(ballImageStart, true);
    if (txtSllBallStart) txtSllBallStart->gameObject().SetActive(true);
    // Asked again at each showing, because the number of fire balls may have changed since the
    // last one.
    SetActive(ballImageStartEffect, FireActive());
}

bool GameControll::FireActive() const {
    return PlayerData::Instance().mFireBallCount() > 0;
}

// ---- Services for the rest of the play field ----

void GameControll::PlayStartEffect() {
    if (UIManager* panels = UIManager::Instance())
        panels->Open("ReadyUI");
    else
        Log::Error("Can't find ui with name:ReadyUI");
    // Raised even when the panel could not be opened, so listeners do not depend on the UI being
    // there.
    evect_Start.Raise();
}

// Records where the next volley starts and shows the end image there. The number beside it is not
// written here; that is left to SetTextBall.
void GameControll::SetPosBallFirst(Vec2 pos) {
    posBallFirst = pos;
    PlaceBallImage(ballImageEnd, txtSllBallEnd, pos);
    SetActive(ballImageEndEffect, FireActive());
    SetActive(ballImageEnd, true);
}

void GameControll::PlaceBallImage(const platform::Ref<GameObject>& image,
                                  const platform::Ref<platform::TextMesh>& count, Vec2 at) {
    // Image and count are checked separately, so either may be unset without stopping the other.
    if (image) image->transform().SetPosition(platform::Vec3(at));
    if (!count) return;
    // The count reads beside the ball, on the side with room before the wall.
    const bool left = at.x > kBallCountFlipX;
    // The anchor and the offset change together. Right-anchored text ends at its position, so at
    // minus the gap it runs leftward, away from the ball; left-anchored text at plus the gap runs
    // rightward.
    count->anchor = left ? platform::TextAnchor::Right : platform::TextAnchor::Left;
    count->gameObject().transform().SetLocalPosition({left ? -kBallCountGap : kBallCountGap, 0, 0});
}

// Takes its number from BallControll's static ballEndShow, whereas SetBallText shows totalBall.
void GameControll::SetTextBall() {
    if (txtSllBallEnd) txtSllBallEnd->text = "x" + std::to_string(BallControll::ballEndShow);
}

void GameControll::SetBallText() {
    if (txtSllBallStart) txtSllBallStart->text = "x" + std::to_string(totalBall);
}

void GameControll::BallCollision(platform::Vec3 pos) {
    if (evect_BallCollision.HasListeners()) evect_BallCollision.Raise(pos);
}

// Having no bridge is an accepted state and logged for debugging only; having no panel manager
// once a box is due is an error.
void GameControll::OpenRedpacketBoxUI() {
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    if (!bridge) {
        Log::Debug("GameControll: no reward bridge; no treasure box");
        return;
    }
    if (!bridge->hasRedBox(levelPlaying)) return;
    if (UIManager* panels = UIManager::Instance())
        panels->Open("BoxUI");
    else
        Log::Error("Can't find ui with name:BoxUI");
}

// Gives the controller's state as JSON, or null when there is no controller. levelPlaying,
// totalBall, keysDim and valuesDim belong to the class and are read directly, the rest through the
// instance.
nlohmann::json GameControll::StateSection() {
    const GameControll* c = instane.Get();
    if (!c) return nullptr;
    const auto point = [](Vec2 p) { return nlohmann::json::array({p.x, p.y}); };
    // The return type is written out because the two returns, nullptr and a braced list, would not
    // let the compiler deduce one.
    const auto line = [&point](const platform::Ref<platform::LineRenderer>& l) -> nlohmann::json {
        if (!l) return nullptr;
        // A braced list of pairs that each begin with a string becomes a JSON object; a pair
        // without its name would turn the whole value into an array.
        return {{"on", l->IsEnabled()}, {"start", point(l->start)}, {"end", point(l->end)}};
    };
    return {{"levelPlaying", levelPlaying},
            {"score", c->score},
            {"star", c->star},
            {"baseScore", c->baseScore},
            {"maxScore", c->maxScore},
            {"totalBricks", c->totalBricks},
            {"totalBall", totalBall},
            {"totalBallNow", c->totalBallNow},
            {"ballShooted", c->ballShooted},
            {"shotBall", c->shotBall},
            {"ballEnd", c->ballEnd},
            {"endTurn", c->endTurn},
            {"slMoveNext", c->slMoveNext},
            {"loaded", c->loaded},
            {"posBallFirst", point(c->posBallFirst)},
            {"direction", point(c->direction)},
            {"ratioScore", c->ratioScore},
            {"down", c->down},
            {"aimLine1", line(c->lineRenderer1)},
            {"aimLine2", line(c->lineRenderer2)},
            {"tutorial", c->tutorial && c->tutorial->ActiveSelf()},
            {"keysDim", keysDim},
            {"valuesDim", valuesDim}};
}
