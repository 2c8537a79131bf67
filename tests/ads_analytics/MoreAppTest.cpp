/*
 * Exercises the "more apps" view: its single controller, the home screen that opens it, the back
 * key that closes it and the items that lead to a store. The fixture records store addresses
 * instead of opening them and supplies one hidden view. Frames are stepped by hand, so each test
 * decides when the components update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_analytics/AdsItem.h"
#include "ads_analytics/MoreAppController.h"
#include "ads_analytics/TestMoreApp.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Url.h"
#include "platform/input/Input.h"
#include "platform/widgets/UiImage.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class MoreAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The input state is shared by the whole program, so a key left over from an earlier test
        // is cleared first.
        platform::Input().BeginFrame();
        // Returning true tells the caller that the address was opened, while it is only recorded.
        platform::Url::SetLauncherForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        view = platform::GameObject::Create("SmartMoreApp");
        view->SetActive(false);
    }
    void TearDown() override {
        // The launcher captures this fixture and must be gone before the fixture is destroyed.
        platform::Url::SetLauncherForTests({});
        // These flags are static and outlive the engine; without the reset one test's view state
        // would leak into the next.
        MoreAppController::isShowing = false;
        TestMoreApp::isShowedMoreAppInHome = false;
    }

    MoreAppController* MakeController(const char* name) {
        MoreAppController* c = platform::GameObject::Create(name)->AddComponent<MoreAppController>();
        c->SmartMoreApp = view;
        return c;
    }

    platform::Engine engine;
    platform::GameObject* view = nullptr;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(MoreAppTest, OneControllerLivesOnAndASecondRemovesItself) {
    engine.RegisterScene(1, "menu", [](platform::Scene&) {});
    MoreAppController* first = MakeController("MoreApp");
    MakeController("MoreApp2");
    // The second controller has removed itself by the end of this frame, so the lookup comes after
    // it.
    engine.Frame(kFrame);
    EXPECT_EQ(MoreAppController::instance.Get(), first);
    EXPECT_EQ(platform::GameObject::Find("MoreApp2"), nullptr);

    // Scene 1 builds nothing, so a "MoreApp" found afterwards is the first controller's object,
    // carried over.
    engine.LoadScene(1);
    EXPECT_NE(platform::GameObject::Find("MoreApp"), nullptr);
}

TEST_F(MoreAppTest, TheViewShowsOnlyOnceLoaded) {
    MoreAppController* controller = MakeController("MoreApp");
    TestMoreApp* home = platform::GameObject::Create("Home")->AddComponent<TestMoreApp>();
    home->moreAppView = view;

    home->ShowMoreApp();
    EXPECT_FALSE(view->ActiveSelf()) << "nothing was loaded";
    EXPECT_FALSE(MoreAppController::isShowing);
    // The home flag records that the view was asked for, even though nothing was shown.
    EXPECT_TRUE(TestMoreApp::isShowedMoreAppInHome);

    // Set by hand in place of a real load.
    controller->isLoaded = true;
    home->ShowMoreApp();
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_TRUE(MoreAppController::isShowing);

    controller->HideSmartMoreApp();
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_FALSE(MoreAppController::isShowing);
}

// Two separate presses are needed: the first is used up by the open view, and only the second,
// with the view closed, asks the engine to quit.
TEST_F(MoreAppTest, BackKeyClosesTheViewFirstThenQuits) {
    TestMoreApp* home = platform::GameObject::Create("Home")->AddComponent<TestMoreApp>();
    home->moreAppView = view;
    view->SetActive(true);
    engine.Frame(kFrame);
    EXPECT_TRUE(view->ActiveSelf()) << "no key, nothing happens";

    platform::Input().InjectBack();
    engine.Frame(kFrame);
    // Ends the injected press, so that the next frame does not see the same key again.
    platform::Input().BeginFrame();
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_FALSE(engine.QuitRequested());

    platform::Input().InjectBack();
    engine.Frame(kFrame);
    platform::Input().BeginFrame();
    EXPECT_TRUE(engine.QuitRequested());
}

// Covers two independent rules: the loading mark is hidden once, guarded by isdone, and a tap
// opens the store only if it hit the image and an address is set.
TEST_F(MoreAppTest, ItemHidesItsLoadingMarkOnceAndOpensItsStoreFromItsImage) {
    platform::GameObject* itemObject = platform::GameObject::Create("Item");
    AdsItem* item = itemObject->AddComponent<AdsItem>();
    platform::GameObject* loading = platform::GameObject::Create("Loading", itemObject);
    platform::GameObject* image = platform::GameObject::Create("AppImage", itemObject);
    platform::GameObject* title = platform::GameObject::Create("Title", itemObject);
    item->Loading = loading;
    item->AppImage = image->AddComponent<platform::UiImage>();

    engine.Frame(kFrame);
    EXPECT_TRUE(loading->ActiveSelf());
    item->isLoaded = true;
    engine.Frame(kFrame);
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_TRUE(item->isdone);
    // Shown again by hand to prove that later frames leave the mark alone even though isLoaded is
    // still true.
    loading->SetActive(true);
    engine.Frame(kFrame);
    EXPECT_TRUE(loading->ActiveSelf()) << "only the first loaded frame hides it";

    platform::PointerEventData tap;
    // The pressed object decides whether the tap counts; here it is the image, so only the empty
    // address holds the opening back.
    tap.pressed = image;
    item->OnPointerClick(tap);
    EXPECT_TRUE(opened.empty()) << "no address, nothing opens";

    item->AppStoreUrl = "https://example.com/app";
    tap.pressed = title;
    item->OnPointerClick(tap);
    EXPECT_TRUE(opened.empty()) << "a tap beside the image";
    tap.pressed = image;
    item->OnPointerClick(tap);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/app"});
}
