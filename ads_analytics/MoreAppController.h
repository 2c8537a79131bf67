#pragma once
// The cross-promotion view of other apps. This build loads no promotion list, so the view
// only shows when the scene marks it loaded. One controller lives for the whole run; a
// second one removes its own object at once.
#include <string>
#include <vector>

#include "ads_analytics/AdsItem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"

class MoreAppController : public platform::BehaviourOf<MoreAppController> {
public:
    inline static platform::Ref<MoreAppController> instance;
    inline static const platform::GlobalReset instanceReset_{"MoreAppController::instance",
                                                             [] { instance = nullptr; }};
    inline static bool isShowing = false;
    inline static const platform::GlobalReset isShowingReset_{"MoreAppController::isShowing",
                                                              [] { isShowing = false; }};

    platform::Ref<platform::GameObject> SmartMoreApp;  // the view's root
    std::string AppID;
    std::vector<platform::Ref<AdsItem>> adsItems;
    bool isLoaded = false;

    // The first controller becomes the instance; a later one removes its own object.
    void OnCreate() override;
    // The instance's object (a root) is kept across scene loads from its first frame on;
    // see TQSdkCallback::OnStart for why not at creation.
    void OnStart() override;

    // Shows the view when it has loaded; otherwise nothing.
    void ShowSmartMoreApp();
    void HideSmartMoreApp();

    void DeclareRefs(platform::RefList& refs) override;
};
