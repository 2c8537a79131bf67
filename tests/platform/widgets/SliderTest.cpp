/*
 * Drives a slider through simulated presses and direct calls, and checks its value, its event
 * order and the anchors of its handle and fill. The fixture's listeners write each event into one
 * shared log, so a single comparison covers both which events came and in what order.
 */
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "platform/widgets/Slider.h"

using namespace platform;
using namespace platform::testing;

namespace {

using Log = std::vector<std::string>;

class SliderTest : public UiTest {
protected:
    SliderTest() {
        node = UiBuilder(*canvas).Slider("Slider", "", "", "", 600, 40).Object();
        slider = node->GetComponent<Slider>();
        // Sets the start value silently; the tests rely on the log being empty and on 0.5 as the
        // value before their first step.
        slider->SetValueWithoutNotify(0.5f);
        slider->onPointerDown.Add(&log, [this] { log.push_back("down"); });
        // Keeps four characters of the number, so 0.25 is logged as "value 0.25" and 1 as "value
        // 1.00".
        slider->onValueChanged.Add(
            &log, [this](float v) { log.push_back("value " + std::to_string(v).substr(0, 4)); });
        slider->onPointerUp.Add(&log, [this] { log.push_back("up"); });
        // Taken once, in pixels, so At gives right points only while the slider and the screen
        // stay as they are here.
        track = node->GetComponent<RectTransform>()->ScreenRect();
    }
    // The screen point at a fraction of the track.
    Vec2 At(float t) const { return {track.x + track.w * t, track.y + track.h / 2}; }

    GameObject* node;
    Slider* slider;
    Rect track;
    Log log;
};

}  // namespace

TEST_F(SliderTest, DragSetsTheValueWithDownValueChangesAndUpInOrder) {
    Press(At(0.25f));
    Move(At(0.75f));
    Move(At(0.75f));     // no movement, no event
    Move(At(1.4f));      // past the end: clamped
    Move({At(1).x, 0});  // off the slider vertically: still dragging it
    Release(At(1.4f));
    EXPECT_EQ(log, (Log{"down", "value 0.25", "value 0.75", "value 1.00", "up"}));
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 1);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);
}

TEST_F(SliderTest, SetValueNotifiesOnlyOnChangeAndClamps) {
    // Setting the current 0.5 again must stay silent, -3 is clamped to 0 and logged, and the
    // silent 0.8 must still move the handle.
    slider->SetValue(0.5f);
    slider->SetValue(-3);
    slider->SetValueWithoutNotify(0.8f);
    EXPECT_EQ(log, Log{"value 0.00"});
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMax.x, 0.8f);
}

TEST_F(SliderTest, NotInteractableIgnoresThePressEntirely) {
    slider->interactable = false;
    // The whole gesture is played, because a refused press must also keep the later move and
    // release from having an effect.
    Press(At(0.1f));
    Move(At(0.9f));
    Release(At(0.9f));
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}
