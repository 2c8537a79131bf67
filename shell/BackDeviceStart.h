#pragma once
// The back key (escape) in the menu scene:
//
//   0 menu                    -> the quit confirmation (StartGame.ButtonOutGame)   then 1
//   1 quit confirmation up    -> its no-button                                      then 0
//   2 cross-promotion overlay -> hide it; then 1 if the quit confirmation is up, else 0
//
// Nothing in this program shows the cross-promotion overlay; its row stays so a press in
// that state is harmless.
#include "platform/core/Behaviour.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"

class StartGame;
class OutGame;

class BackDeviceStart : public platform::BehaviourOf<BackDeviceStart> {
public:
    enum Status : int { kMenu = 0, kQuitConfirm = 1, kMoreApp = 2 };
    inline static int status = kMenu;
    inline static const platform::GlobalReset statusReset_{"BackDeviceStart::status", [] { status = kMenu; }};

    platform::Ref<StartGame> startGame;
    platform::Ref<OutGame> outGame;

    void OnCreate() override;
    void OnUpdate() override;
    void DeclareRefs(platform::RefList& refs) override;
    // What one back press does in the current status.
    void OnBack();
};
