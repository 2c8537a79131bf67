// The saved game: writing the keys and the board texts, resuming, and the check made
// when the application quits.
#include <string>

#include "platform/foundation/Log.h"
#include "platform/graphics/TextMesh.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/widgets/Text.h"
#include "playfield/BallControll.h"
#include "playfield/DataString.h"
#include "playfield/GameControll.h"

using platform::Log;
using platform::Prefs;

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

void GameControll::LoadGame() {
    PlayStartEffect();
    levelPlaying = Prefs().GetInt(DataString::levelPlaying);
    totalBall = Prefs().GetInt(DataString::totalBallPlaying);
    if (txtStage) txtStage->text = std::to_string(levelPlaying);
    posBallFirst = {Prefs().GetFloat(DataString::posXFirstBall), Prefs().GetFloat(DataString::posYFirstBall)};
    BallControll::posEnd = posBallFirst;
    ShowBallImageAtStart();
    score = Prefs().GetInt(DataString::scorePlaying);
    star = 0;
    StopAllRoutines();
    LoadDataMapPlaying();
    if (!levelReady_ || keys.empty()) {
        // A damaged saved board is dropped rather than half rebuilt.
        Log::Error("The saved game of level " + std::to_string(levelPlaying) +
                   " is damaged; the level starts afresh");
        Prefs().SetInt(DataString::playing, 0);
        SetUpLevel();
        return;
    }
    GetPositionSpawnItem();
    SpawnItemFirst();
    CalculateMaxScore();
    SetStar(true);
}

void GameControll::OnApplicationQuit() {
    // A level that never got set up has no bricks either; that is no win.
    if (!levelReady_ || !BoardClearedAndNoBricks()) return;
    if (levelPlaying >= Prefs().GetInt(DataString::levelUnlock))
        Prefs().SetInt(DataString::levelUnlock, levelPlaying + 1);
    Prefs().SetInt(DataString::playing, 0);
    StoreBestStars();
}

void GameControll::StoreBestStars() {
    const std::string key = std::to_string(levelPlaying);
    if (Prefs().GetInt(key) < star) Prefs().SetInt(key, star);
}
