/*
 * Routes a back press in the play scene to whatever is on top, with the shared status as the only
 * record of what that is. OnUpdate gives open overlays the first chance and otherwise calls
 * OnBack, which presses the matching panel's own button and moves status on.
 */
#include "shell/BackDeviceGame.h"

#include "ads_analytics/MoreAppController.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "playfield/ControlContinue.h"
#include "playfield/ControlEndgame.h"
#include "playfield/GameControllView.h"
#include "shell/BackKeyOverlays.h"
#include "shell/BackToMenu.h"
#include "shell/BackToRetry.h"
#include "shell/HowtoPlay.h"
#include "shell/PausePanels.h"
#include "shell/SettingPause.h"

void BackDeviceGame::OnCreate() {
    status = kPlaying;
    const PausePanels::Panels& pause = PausePanels::Current();
    // Only references still unset are filled in, so one assigned in the scene wins.
    if (!settingPause) settingPause = pause.settingPause;
    if (!backToMenu) backToMenu = pause.backToMenu;
    if (!backToRetry) backToRetry = pause.backToRetry;
    if (!howToPlay) howToPlay = pause.howToPlay;
}

void BackDeviceGame::DeclareRefs(platform::RefList& refs) {
    GameControllView::DeclareRef(refs, gameControll);
    refs(settingPause);
    refs(controlEndgame);
    refs(controlContinue);
    refs(backToMenu);
    refs(backToRetry);
    refs(howToPlay);
}

void BackDeviceGame::OnUpdate() {
    if (!platform::Input().backPressed) return;
    // The pause panels are drawn above every overlay; under them, an open overlay is the
    // top-most screen and goes first.
    const bool pauseUp =
        status == kPause || status == kRetryConfirm || status == kMenuConfirm || status == kHelp;
    // A press that closed an overlay is used up here; passing it on to OnBack as well would also
    // pause the game.
    if (!pauseUp && BackKeyOverlays::CloseTop()) return;
    OnBack();
}

void BackDeviceGame::OnBack() {
    // Where a case sets status, it does so after calling the panel, so this value stands whatever
    // the call itself wrote. It is also set when the panel's reference is empty, which keeps the
    // back key from getting stuck in that state.
    switch (status) {
        case kPlaying:
            GameControllView::ButtonPause(gameControll);
            status = kPause;
            break;
        case kMoreApp:
            if (MoreAppController* more = MoreAppController::instance.Get()) more->HideSmartMoreApp();
            status = kPlaying;
            break;
        case kPause:
            if (settingPause) settingPause->ButContinue();
            status = kPlaying;
            break;
        // Status is left alone here and for the revive panel: this class does not choose what
        // follows, so the code that closes those screens has to set it.
        case kLevelEnd:
            if (controlEndgame) controlEndgame->ButtonClose();
            break;
        case kRevive:
            if (controlContinue) controlContinue->ButtonClose();
            break;
        case kRetryConfirm:
            if (backToRetry) backToRetry->ButNo();
            status = kPause;
            break;
        case kMenuConfirm:
            if (backToMenu) backToMenu->ButtonNo();
            status = kPause;
            break;
        case kHelp:
            if (howToPlay) howToPlay->ButClose();
            status = kPause;
            break;
        // Swallows the press without the log line of the default case, since this is an expected
        // state.
        case kLevelEndOpening:
            break;
        default:
            platform::Log::Debug("back key: nothing to close in status " + std::to_string(status));
            break;
    }
}
