// The saved game: writing the keys and the board texts, resuming, and the check made
// when the application quits.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/graphics/TextMesh.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/widgets/Text.h"
#include "playfield/BallControll.h"
#include "playfield/ControlEndgame.h"
#include "playfield/DataString.h"
#include "playfield/GameControll.h"
#include "playfield/PlayBounds.h"

using platform::Log;
using platform::Prefs;

namespace {

// How far from the board's middle a saved launch point may lie: inside the walls, whose
// inner faces stand at x = ±4.75 and y = 5.3, above the launch line at y = -5.445.
constexpr float kLaunchReachX = 5.0f;
constexpr float kLaunchReachY = 5.5f;

}  // namespace

void GameControll::BuildSaveTexts(const std::vector<int32_t>& keyList, const std::vector<int32_t>& valueList,
                                  int32_t moveNext, std::string& keyText, std::string& valueText) {
    keyText.clear();
    valueText.clear();
    const int64_t lo = 9 * static_cast<int64_t>(moveNext);
    for (int64_t i = static_cast<int64_t>(keyList.size()) - 1; i >= lo; --i) {
        if (i < 0) {
            keyText += ",0";
            valueText += ",0";
            continue;
        }
        const int32_t v = i < static_cast<int64_t>(valueList.size()) ? valueList[i] : 0;
        keyText += std::to_string(keyList[i]);
        valueText += std::to_string(v);
        if (i != lo && i != 0) {
            keyText += ',';
            valueText += ',';
        }
    }
}

void GameControll::SaveGame() {
    // One transaction: a save is never found half written.
    platform::PreferencesStore::Batch batch(Prefs());
    Prefs().SetInt(DataString::totalBallPlaying, totalBall);
    Prefs().SetInt(DataString::levelPlaying, levelPlaying);
    Prefs().SetInt(DataString::scorePlaying, score);
    Prefs().SetInt(DataString::maxScorePlaying, maxScore);
    Prefs().SetFloat(DataString::posXFirstBall, posBallFirst.x);
    Prefs().SetFloat(DataString::posYFirstBall, posBallFirst.y);
    Prefs().SetInt(DataString::levelSave, levelPlaying);
    BuildSaveTexts(keysDim, valuesDim, slMoveNext, strKey, strValue);
    Prefs().SetString(DataString::key, strKey);
    Prefs().SetString(DataString::value, strValue);
}

std::string GameControll::SavedGameDamage() {
    if (!Prefs().HasKey(DataString::key)) return "there is no saved key text \"h\"";
    if (!Prefs().HasKey(DataString::value)) return "there is no saved value text \"i\"";
    // Numbers that become a count or a position of the resumed game must be ones it can
    // play with: a launch point off the board would put every ball of the volley there.
    const int32_t balls = Prefs().GetInt(DataString::totalBallPlaying);
    if (balls < 1 || balls > PlayBounds::kMaxBalls) return "the saved ball count is " + std::to_string(balls);
    const int32_t score = Prefs().GetInt(DataString::scorePlaying);
    if (score < 0 || score > PlayBounds::kMaxScore) return "the saved score is " + std::to_string(score);
    if (Prefs().GetInt(DataString::levelPlaying) < 1)
        return "the saved level is " + std::to_string(Prefs().GetInt(DataString::levelPlaying));
    const float x = Prefs().GetFloat(DataString::posXFirstBall);
    const float y = Prefs().GetFloat(DataString::posYFirstBall);
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kLaunchReachX ||
        std::fabs(y) > kLaunchReachY)
        return "the saved launch point (" + std::to_string(x) + ", " + std::to_string(y) +
               ") is off the board";
    return CheckSavedBoard(Prefs().GetString(DataString::key), Prefs().GetString(DataString::value));
}

void GameControll::LoadGame() {
    const std::string damage = SavedGameDamage();
    if (!damage.empty()) {
        StartAfreshFromDamagedSave(damage);
        return;
    }
    PlayStartEffect();  // the props are kept: they belong to the attempt being resumed
    levelPlaying = Prefs().GetInt(DataString::levelPlaying);
    totalBall = Prefs().GetInt(DataString::totalBallPlaying);
    if (txtStage) txtStage->text = std::to_string(levelPlaying);
    posBallFirst = {Prefs().GetFloat(DataString::posXFirstBall), Prefs().GetFloat(DataString::posYFirstBall)};
    BallControll::posEnd = posBallFirst;
    ShowBallImageAtStart();
    score = Prefs().GetInt(DataString::scorePlaying);
    star = 0;
    starMarksLit = 0;
    StopAllRoutines();
    // The bottom row of the saved board comes back as row 0, with the pool holder where a
    // new level has it; nothing has advanced yet in this attempt.
    slMoveNext = 0;
    LoadDataMapPlaying();
    GetPositionSpawnItem();
    if (levelReady_) SpawnItemFirst();
    CalculateMaxScore();
    SetStar(true);
}

void GameControll::StartAfreshFromDamagedSave(const std::string& damage) {
    // The level of the save if it is one we can set up, else the highest unlocked one.
    int32_t level = Prefs().GetInt(DataString::levelPlaying);
    if (level < 1 || level > static_cast<int32_t>(startBalls.size()))
        level = std::max<int32_t>(1, Prefs().GetInt(DataString::levelUnlock));
    Log::Error("The saved game cannot be resumed (" + damage + "); level " + std::to_string(level) +
               " starts afresh");
    // Dropped at once, so that a fresh start that fails too does not meet it again.
    Prefs().SetInt(DataString::playing, 0);
    levelPlaying = level;
    InitPropInfo();
    PlayStartEffect();
    SetUpLevel();
}

void GameControll::OnApplicationQuit() {
    // A level that never got set up has no bricks either; that is no win.
    if (!levelReady_ || !BoardClearedAndNoBricks()) return;
    // The last brick broke and the player left before the end of turn could see it: the
    // level still counts as passed, with its stars, in one transaction.
    platform::PreferencesStore::Batch batch(Prefs());
    if (levelPlaying >= Prefs().GetInt(DataString::levelUnlock))
        Prefs().SetInt(DataString::levelUnlock, levelPlaying + 1);
    Prefs().SetInt(DataString::playing, 0);
    ControlEndgame::win = true;
    StoreBestStars();
}

void GameControll::StoreBestStars() {
    const std::string key = std::to_string(levelPlaying);
    if (Prefs().GetInt(key) < star) Prefs().SetInt(key, star);
}
