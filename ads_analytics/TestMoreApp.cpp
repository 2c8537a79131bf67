/*
 * Routes the back key to either closing the promotion view or quitting, and opens that view
 * through the shared MoreAppController.
 */
#include "ads_analytics/TestMoreApp.h"

#include "ads_analytics/MoreAppController.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

void TestMoreApp::OnUpdate() {
    if (platform::Input().backPressed) OnBackKey();
}

void TestMoreApp::OnBackKey() {
    platform::GameObject* view = moreAppView.Get();
    if (view && view->ActiveSelf()) {
        view->SetActive(false);
        // Without this return the press that closes the view would also quit the game.
        return;
    }
    platform::Engine::Current().RequestQuit();
}

void TestMoreApp::ShowMoreApp() {
    if (MoreAppController* controller = MoreAppController::instance.Get()) controller->ShowSmartMoreApp();
    // Set even when no controller exists or its view has not loaded.
    isShowedMoreAppInHome = true;
}

void TestMoreApp::DeclareRefs(platform::RefList& refs) {
    refs(moreAppView);
}
