#pragma once
// The back key (escape) in the play scene. `status` says what is on screen; whoever opens
// or closes a screen sets it, and a back press acts on it:
//
//   0 playing                 -> the pause button                      then 2
//   1 cross-promotion overlay -> hide it                               then 0
//   2 pause panel up          -> the pause panel's continue            then 0
//   3 level-end screen        -> its close (to the menu)
//   4 revive panel            -> its close (decline the revive)
//   5 replay confirmation     -> its no-button                         then 2
//   6 back-to-menu confirm.   -> its no-button                         then 2
//   7 help pages              -> their close                           then 2
//   10 level end on its way   -> nothing
//
// Before the table, a press closes the top-most open overlay (the reward screens,
// shell/BackKeyOverlays.h), unless the pause panels (drawn above them) are up.
//
// Nothing in this program shows the cross-promotion overlay; its row stays so a press in
// that state is harmless. The pause panel and its dialogs live with the long-lived panels
// (they are opened by name); the scene leaves those references unset and they are taken
// from the pause panels when the component is created.
#include "platform/core/Behaviour.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"
#include "shell/services/BackKeyStatus.h"

class BackToMenu;
class BackToRetry;
class ControlContinue;
class ControlEndgame;
class GameControll;
class HowtoPlay;
class SettingPause;

class BackDeviceGame : public platform::BehaviourOf<BackDeviceGame>, public BackDeviceGameStatus {
public:
    platform::Ref<GameControll> gameControll;
    platform::Ref<SettingPause> settingPause;
    platform::Ref<ControlEndgame> controlEndgame;
    platform::Ref<ControlContinue> controlContinue;
    platform::Ref<BackToMenu> backToMenu;
    platform::Ref<BackToRetry> backToRetry;
    platform::Ref<HowtoPlay> howToPlay;

    void OnCreate() override;
    void OnUpdate() override;
    void DeclareRefs(platform::RefList& refs) override;
    // What one back press does in the current status.
    void OnBack();
};
