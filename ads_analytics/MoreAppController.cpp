/*
 * Keeps one controller across scene loads and switches its view on and off, with the static
 * isShowing following the calls.
 */
#include "ads_analytics/MoreAppController.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"

void MoreAppController::OnCreate() {
    if (instance && instance.Get() != this) {
        // Returning here leaves the recorded instance untouched.
        platform::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void MoreAppController::OnStart() {
    // A duplicate may still reach its first frame; this test keeps it from being preserved.
    if (instance.Get() == this) platform::GameObject::DontDestroyOnLoad(&gameObject());
}

void MoreAppController::ShowSmartMoreApp() {
    if (!isLoaded) return;
    if (platform::GameObject* view = SmartMoreApp.Get()) view->SetActive(true);
    isShowing = true;
}

void MoreAppController::HideSmartMoreApp() {
    // Hiding does not ask for isLoaded, so the flag is cleared in either case.
    isShowing = false;
    if (platform::GameObject* view = SmartMoreApp.Get()) view->SetActive(false);
}

void MoreAppController::DeclareRefs(platform::RefList& refs) {
    refs(SmartMoreApp);
    for (auto& item : adsItems) refs(item);
}
