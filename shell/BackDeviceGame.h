#pragma once
// The back key (escape) in the play scene. `status` says what is on screen; whoever opens
// or closes a screen sets it, and a back press acts on it:
//
//   0 playing           -> the pause button                 then 2
//   2 pause panel up    -> the pause panel's continue        then 0
//   3 level-end screen  -> its close (to the menu)
//   4 revive panel      -> its close (decline the revive)
//   10 level end on its way: nothing
//
// The pause panel and its dialogs arrive with the pause screens; until then their targets
// are unset and a press in those states does nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

class ControlContinue;
class ControlEndgame;
class GameControll;

class BackDeviceGame : public platform::BehaviourOf<BackDeviceGame> {
public:
    enum Status : int {
        kPlaying = 0,
        kMoreApp = 1,
        kPause = 2,
        kLevelEnd = 3,
        kRevive = 4,
        kRetryConfirm = 5,
        kMenuConfirm = 6,
        kHelp = 7,
        kLevelEndOpening = 10,
    };
    inline static int status = kPlaying;

    platform::Ref<GameControll> gameControll;
    platform::Ref<ControlEndgame> controlEndgame;
    platform::Ref<ControlContinue> controlContinue;

    void OnCreate() override;
    void OnUpdate() override;
    // What one back press does in the current status.
    void OnBack();
};
