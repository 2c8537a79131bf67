// The end of a turn: the board scan and the brick check, the win, the board advance one
// row down with the next row of the level, and the revive push-up four rows back up.
#include <algorithm>
#include <string>

#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/widgets/Slider.h"
#include "playfield/BoardMeasures.h"
#include "playfield/ControlEndgame.h"
#include "playfield/DataString.h"
#include "playfield/GameControll.h"
#include "playfield/PieceCodes.h"
#include "playfield/PlayLayers.h"
#include "reward/SdkParams.h"
#include "shell/services/BackKeyStatus.h"

using platform::GameObject;
using platform::Log;
using platform::Prefs;
using platform::Time;
using platform::Vec2;

namespace {

constexpr uint32_t kPieceMask = PlayLayers::Mask(PlayLayers::kPiece);  // numbered pieces
constexpr float kAdvanceSpeed = 3;                                     // units per second, one row down
constexpr float kPushUpSpeed = 4.5f;  // units per second, four rows up after a revive
constexpr int32_t kTopRowCell = BoardMeasures::kTopRowCell;

void SetActive(const platform::Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void GameControll::EndTurn() {
    SetActive(groupBallComeBack, false);
    // The speed-up goes with the volley it belonged to.
    SetActive(x2, false);
    SetActive(groupShootBall, true);
    ballEnd = true;
    // Its change reaches ShootBallBySlider, which ignores it: no slider aim is under way.
    if (slider) slider->SetValue(0.5f);
    StopAllRoutines();
    StartRoutine(EndTurnWait());
}

bool GameControll::BoardScan() {
    hits.clear();
    if (!boxCheckAll) {
        Log::Error("GameControll: no board scan area; the board counts as empty");
        return false;
    }
    const Vec2 centre = gameObject().transform().Position().XY();
    platform::Physics2D::OverlapBoxAll(centre, boxCheckAll->Size(), 0, kPieceMask, hits);
    return !hits.empty();
}

void GameControll::CheckKeys() {
    checkKey = false;
    for (int32_t key : keysDim) {
        if (PieceCode::IsBrick(key)) {
            checkKey = true;
            return;
        }
    }
}

bool GameControll::BoardClearedAndNoBricks() {
    if (BoardScan()) return false;
    CheckKeys();
    return !checkKey;
}

void GameControll::LevelWon() {
    {
        // The level passed and its stars go into the file together: a level is never found
        // passed without them. The level-end screen finds its stars already stored.
        platform::PreferencesStore::Batch batch(Prefs());
        if (levelPlaying >= Prefs().GetInt(DataString::levelUnlock))
            Prefs().SetInt(DataString::levelUnlock, levelPlaying + 1);
        Prefs().SetInt(DataString::playing, 0);
        StoreBestStars();
    }
    ControlEndgame::win = true;
    BackDeviceGameStatus::status = BackDeviceGameStatus::kLevelEndOpening;
    SetActive(panelEndgame, true);
}

void GameControll::GetSurprisReward() {
    if (SdkParams* params = SdkParams::Instance()) params->GetSurprisReward();
}

platform::Routine GameControll::EndTurnWait() {
    if (BoardScan()) {
        GetSurprisReward();
        StartRoutine(BoardAdvance());
        co_return;
    }
    CheckKeys();
    if (!checkKey) {
        ChangePropCount();
        LevelWon();
        co_return;
    }
    if (loaded < static_cast<int32_t>(keys.size())) GetSurprisReward();
    StartRoutine(BoardAdvance());
}

platform::Routine GameControll::BoardAdvance() {
    GameObject* holder = ObjectPooling.Get();
    if (!holder) {
        Log::Error("GameControll: no pool holder; the board does not advance");
        co_return;
    }
    const Vec2 target = holder->transform().Position().XY() - vectorUnit;
    co_await platform::WaitSeconds(0.3);
    ChangePropCount();
    while (ObjectPooling && ObjectPooling->transform().Position().XY() != target) {
        const Vec2 now = ObjectPooling->transform().Position().XY();
        ObjectPooling->transform().SetPosition(
            platform::Vec3(Vec2::MoveTowards(now, target, kAdvanceSpeed * Time::deltaTime)));
        co_await platform::NextFrame();
    }
    if (!ObjectPooling) co_return;

    endTurn = true;
    ++slMoveNext;
    const int32_t n = static_cast<int32_t>(keys.size());
    if (loaded < n) {
        const int32_t m = std::min(loaded + BoardMeasures::kColumns, n);
        for (int32_t i = loaded; i < m; ++i) PlaceEntry(i, kTopRowCell + (i - loaded));
        loaded = m;
    }
    SaveGame();
    if (BoardScan()) co_return;
    CheckKeys();
    if (checkKey)
        StartRoutine(BoardAdvance());
    else
        LevelWon();
}

platform::Routine GameControll::ObjectMoveUp() {
    GameObject* holder = ObjectPooling.Get();
    if (!holder) {
        Log::Error("GameControll: no pool holder; the board is not pushed up");
        co_return;
    }
    const Vec2 target = holder->transform().Position().XY() + vectorUnit * 4;
    co_await platform::WaitSeconds(0.5);
    while (ObjectPooling) {
        const Vec2 now = ObjectPooling->transform().Position().XY();
        if (now == target) co_return;
        const Vec2 next = Vec2::MoveTowards(now, target, kPushUpSpeed * Time::deltaTime);
        ObjectPooling->transform().SetPosition(platform::Vec3(next));
        if (next == target) {
            slMoveNext -= 4;
            // Three rows' worth of entries while the board went back four.
            if (loaded > 80) loaded -= 27;
            if (dangreous && dangreous->Parent()) dangreous->Parent()->SetActive(true);
            platform::PreferencesStore::Batch batch(Prefs());
            Prefs().SetInt(DataString::playing, 1);
            SaveGame();
        }
        co_await platform::NextFrame();
    }
}
