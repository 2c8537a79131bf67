/*
 * Handles back presses in the menu scene, toggling between the menu and its quit confirmation.
 * OnUpdate filters the press and OnBack acts on the static status.
 */
#include "shell/BackDeviceStart.h"

#include "ads_analytics/MoreAppController.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "shell/BackKeyOverlays.h"
#include "shell/OutGame.h"
#include "shell/StartGame.h"

// Status is static and outlives the component, so a value left from an earlier visit would make
// the first press answer a dialog that is not open.
void BackDeviceStart::OnCreate() {
    status = kMenu;
}

void BackDeviceStart::DeclareRefs(platform::RefList& refs) {
    refs(startGame);
    refs(outGame);
}

void BackDeviceStart::OnUpdate() {
    if (!platform::Input().backPressed) return;
    // The quit confirmation stands above everything; else an open overlay (the settings
    // panel) goes first.
    if (status != kQuitConfirm && BackKeyOverlays::CloseTop()) return;
    OnBack();
}

void BackDeviceStart::OnBack() {
    switch (status) {
        case kMenu:
            if (startGame) startGame->ButtonOutGame();
            status = kQuitConfirm;
            break;
        case kQuitConfirm:
            if (outGame) outGame->ButtonNo();
            status = kMenu;
            break;
        case kMoreApp:
            if (MoreAppController* more = MoreAppController::instance.Get()) more->HideSmartMoreApp();
            // The overlay may have covered the quit confirmation, so the panel's actual visibility
            // decides: still active gives status 1, hidden or unset gives 0.
            status = outGame && outGame->gameObject().ActiveInHierarchy() ? kQuitConfirm : kMenu;
            break;
        default:
            platform::Log::Debug("back key: nothing to close in the menu in status " +
                                 std::to_string(status));
            break;
    }
}
