#include "shell/BackDeviceGame.h"

#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "playfield/ControlContinue.h"
#include "playfield/ControlEndgame.h"
#include "playfield/GameControll.h"

void BackDeviceGame::OnCreate() {
    status = kPlaying;
}

void BackDeviceGame::OnUpdate() {
    if (platform::Input().backPressed) OnBack();
}

void BackDeviceGame::OnBack() {
    switch (status) {
        case kPlaying:
            if (gameControll) gameControll->ButtonPause();
            status = kPause;
            break;
        case kLevelEnd:
            if (controlEndgame) controlEndgame->ButtonClose();
            break;
        case kRevive:
            if (controlContinue) controlContinue->ButtonClose();
            break;
        case kLevelEndOpening:
            break;
        default:
            platform::Log::Debug("back key: nothing to close in status " + std::to_string(status));
            break;
    }
}
