#pragma once
// The home screen's entry to the cross-promotion view, and its back key: the first press
// closes the view, a press without it quits the game.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"

class TestMoreApp : public platform::BehaviourOf<TestMoreApp> {
public:
    inline static bool isShowedMoreAppInHome = false;
    inline static const platform::GlobalReset isShowedMoreAppInHomeReset_{
        "TestMoreApp::isShowedMoreAppInHome", [] { isShowedMoreAppInHome = false; }};

    platform::Ref<platform::GameObject> moreAppView;
    bool allowMoreAppAppearManyTime = false;

    // Each frame with a back-key press: OnBackKey.
    void OnUpdate() override;
    void OnBackKey();
    void ShowMoreApp();

    void DeclareRefs(platform::RefList& refs) override;
};
