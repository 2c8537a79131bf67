/*
 * Checks the helpers that let a script press buttons and read widget state. ClickButtonOn must
 * either fire onClick once or return false with a reason and fire nothing; DescribeWidgets must
 * add to a JSON value just the fields that the object's widgets provide.
 */
#include <gtest/gtest.h>

#include <functional>

#include "WidgetsFixture.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/WidgetAutomation.h"

using namespace platform;
using namespace platform::testing;

using WidgetAutomationTest = UiTest;

TEST_F(WidgetAutomationTest, ClickButtonOnRefusesButtonsAPlayerCouldNotPressAndSaysWhy) {
    // One way to make a working button unusable: spoil changes the button or its panel, and reason
    // is a part of the message expected for it.
    struct Case {
        const char* name;
        std::function<void(GameObject& button, GameObject& panel)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"no button", [](GameObject& b, GameObject&) { GameObject::Destroy(b.GetComponent<Button>()); },
         "no button on ButOk"},
        {"inactive parent", [](GameObject&, GameObject& p) { p.SetActive(false); }, "ButOk is not active"},
        {"disabled", [](GameObject& b, GameObject&) { b.GetComponent<Button>()->SetEnabled(false); },
         "is disabled"},
        {"not interactable",
         [](GameObject& b, GameObject&) { b.GetComponent<Button>()->interactable = false; },
         "is not interactable"},
        {"group off", [](GameObject&, GameObject& p) { p.AddComponent<CanvasGroup>()->interactable = false; },
         "canvas group that is not interactable"},
        {"group lets through",
         [](GameObject&, GameObject& p) { p.AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "lets the pointer through"},
    };
    for (const Case& c : cases) {
        UiNode panel = UiBuilder(*canvas).Rect("Panel", 600, 600);
        GameObject* button = panel.Inside().Button("ButOk", "", "OK").Object();
        int clicks = 0;
        // The local counter also serves as the listener's key. The lambda holds a reference to it,
        // so the panel is destroyed below while the counter still exists.
        button->GetComponent<Button>()->onClick.Add(&clicks, [&clicks] { ++clicks; });
        c.spoil(*button, *panel.Object());
        Frame();  // lets a destroyed component go
        std::string error;
        EXPECT_FALSE(ClickButtonOn(*button, error)) << c.name;
        // Searches for a fragment, so the rest of the message may change without breaking the
        // test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(clicks, 0) << c.name;
        // Removes the spoiled panel and runs a frame to let the destruction happen, so each case
        // starts with its own fresh button.
        GameObject::Destroy(panel.Object());
        Frame();
    }
}

TEST_F(WidgetAutomationTest, ClickButtonOnClicksOnceLikeATap) {
    GameObject* button = UiBuilder(*canvas).Button("ButContinue", "", "继续").Object();
    int clicks = 0;
    button->GetComponent<Button>()->onClick.Add(&clicks, [&clicks] { ++clicks; });
    std::string error;
    EXPECT_TRUE(ClickButtonOn(*button, error));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(error.empty());
    // The simulated click must not leave the button held down afterwards.
    EXPECT_FALSE(button->GetComponent<Button>()->IsPressed());
}

TEST_F(WidgetAutomationTest, DescribeWidgetsReportsTextFillValueAndInteractable) {
    UiBuilder ui(*canvas);
    // The group is fully opaque but not interactable, which is why the button inside it is
    // reported as false although its own flag is never touched.
    UiNode group = ui.Rect("Group", 800, 800).Group(1, false);
    GameObject* button = group.Inside().Button("ButLevel", "", "12").Object();
    UiNode mask = ui.Image("mask", "");
    // The plain image further down is not of the Filled type, and the test expects no fill entry
    // for it.
    mask.Get<UiImage>()->type = ImageType::Filled;
    mask.Get<UiImage>()->fillAmount = 0.25f;
    GameObject* slider = ui.Slider("slider", "", "", "").Object();
    slider->GetComponent<Slider>()->SetValue(0.6f);
    GameObject* plain = ui.Image("plain", "").Object();

    // A default JSON value is null, so the last check proves that nothing was written for the
    // plain image, not even an empty object.
    nlohmann::json b, m, s, p;
    DescribeWidgets(*button, b);
    DescribeWidgets(*mask.Object(), m);
    DescribeWidgets(*slider, s);
    DescribeWidgets(*plain, p);
    // Whole objects are compared, so an extra key would fail the test as surely as a missing one.
    EXPECT_EQ(b, (nlohmann::json{{"text", "12"}, {"interactable", false}}));
    EXPECT_EQ(m, (nlohmann::json{{"fill", 0.25f}}));
    EXPECT_EQ(s, (nlohmann::json{{"value", 0.6f}}));
    EXPECT_TRUE(p.is_null());
}
