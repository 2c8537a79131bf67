#include "playfield/CheckGameEndFail.h"

#include "platform/physics/Collider.h"
#include "platform/prefs/PreferencesStore.h"
#include "playfield/ControlEndgame.h"
#include "playfield/DataString.h"
#include "shell/services/BackKeyStatus.h"
#include "shell/services/ControlSound.h"

namespace {
constexpr int kSquareLayer = 10;  // the layer the end-of-turn board scan looks at
}

void CheckGameEndFail::DeclareRefs(platform::RefList& refs) {
    refs(panelContinue, panelEndgame, dangreous);
}

void CheckGameEndFail::OnStart() {
    // A freshly built play scene is a fresh attempt.
    checkWatchedVideos = false;
}

void CheckGameEndFail::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().Layer() != kSquareLayer) return;
    // The saved game is dropped now, even if the player then revives.
    platform::Prefs().SetInt(DataString::playing, 0);
    if (dangreous) dangreous->SetActive(false);
    if (ControlSound* sound = ControlSound::instance.Get()) sound->PlaySoundTouchBottom();
    if (!checkWatchedVideos) {
        if (panelContinue) panelContinue->SetActive(true);
        return;
    }
    BackDeviceGameStatus::status = BackDeviceGameStatus::kLevelEndOpening;
    ControlEndgame::win = false;
    StartRoutine(ShowEndgame(0));
}

platform::Routine CheckGameEndFail::ShowEndgame(float time) {
    if (time > 0)
        co_await platform::WaitSeconds(time);
    else
        co_await platform::NextFrame();
    if (panelEndgame) panelEndgame->SetActive(true);
}
