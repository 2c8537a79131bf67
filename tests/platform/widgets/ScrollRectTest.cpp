#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Slider.h"

using namespace platform;
using namespace platform::testing;

namespace {

using Log = std::vector<std::string>;
using WidgetCloneTest = UiTest;

// A 800 x 1000 list in the middle of the screen with 3000 units of content: 2000 to
// scroll. One screen pixel is two canvas units here.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        UiNode view = UiBuilder(*canvas).ScrollView("Scroll View", 800, 1000);
        scroll = view.Get<ScrollRect>();
        content = scroll->content.Get();
        content->sizeDelta.y = 3000;
        item = view.Inside().Button("Item", "").Size(400, 200).Anchor(0.5f, 1).At(0, -100).Object();
        Watch(item, clicks);
        scroll->onValueChanged.Add(&positions, [this](Vec2 p) { positions.push_back(p.y); });
        center = CenterOf(view.Object());
    }

    ScrollRect* scroll;
    RectTransform* content;
    GameObject* item;
    Log clicks;
    std::vector<float> positions;
    Vec2 center;
};

}  // namespace

TEST_F(ScrollRectTest, NormalizedPositionMapsTheScrollRangeAndClampsAtBothEnds) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(scroll->MaxScrollOffset(), 2000);

    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll->ScrollOffset(), 1500, 1e-2f);
    EXPECT_NEAR(content->anchoredPosition.y, 1500, 1e-2f);
    scroll->SetScrollOffset(-50);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
    scroll->SetScrollOffset(5000);
    EXPECT_NEAR(scroll->ScrollOffset(), 2000, 1e-2f);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_NEAR(positions[0], 0.25f, 1e-4f);
    EXPECT_NEAR(positions[1], 1, 1e-4f);
    EXPECT_NEAR(positions[2], 0, 1e-4f);

    // Content moved past an end by code settles back on the next frame.
    content->anchoredPosition.y = -300;
    Frame();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
    // Content shorter than the view does not scroll at all.
    content->sizeDelta.y = 600;
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, DragMovesTheContentWithTheFingerAndStopsAtTheEnds) {
    scroll->inertia = false;
    Press(center);
    Move({center.x, center.y - 100});  // finger up 100 px: content up 200 units
    EXPECT_NEAR(scroll->ScrollOffset(), 200, 1e-2f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.9f, 1e-4f);
    Move({center.x, center.y + 300});  // back down past the top
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
    Release({center.x, center.y + 300});
    Frame();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
    EXPECT_FALSE(positions.empty());
    EXPECT_FLOAT_EQ(positions.back(), 1);
}

TEST_F(ScrollRectTest, ReleasedFlickGlidesSlowsDownAndStopsAtTheEnd) {
    Press(center);
    for (int i = 1; i <= 4; ++i) Move({center.x, center.y - 20.0f * i});  // 40 units a frame
    Release({center.x, center.y - 80});
    float released = scroll->ScrollOffset();
    float speed = scroll->Velocity();
    ASSERT_GT(speed, 0);
    Frame();
    EXPECT_GT(scroll->ScrollOffset(), released);
    EXPECT_LT(scroll->Velocity(), speed);
    for (int i = 0; i < 600 && scroll->Velocity() != 0; ++i) Frame();
    EXPECT_EQ(scroll->Velocity(), 0);
    float rest = scroll->ScrollOffset();
    Frame();
    EXPECT_EQ(scroll->ScrollOffset(), rest);

    // A hard flick toward the bottom ends exactly there.
    Press(center);
    for (int i = 1; i <= 4; ++i) Move({center.x, center.y - 150.0f * i});
    Release({center.x, center.y - 600});
    for (int i = 0; i < 600 && scroll->Velocity() != 0; ++i) Frame();
    EXPECT_NEAR(scroll->ScrollOffset(), 2000, 1e-2f);
    EXPECT_NEAR(positions.back(), 0, 1e-4f);
}

TEST_F(ScrollRectTest, DraggingFromAnItemScrollsInsteadOfClickingIt) {
    scroll->inertia = false;
    Vec2 p = CenterOf(item);
    Press(p);
    Move({p.x, p.y - 3});  // a shaky tap is still a tap
    Release({p.x, p.y - 3});
    EXPECT_EQ(clicks, Log{"Item"});

    Press(p);
    Move({p.x, p.y - 40});
    EXPECT_FALSE(item->GetComponent<Button>()->IsPressed());  // the list took the press
    Move({p.x, p.y});                                         // and back over the item before letting go
    Release({p.x, p.y});
    EXPECT_EQ(clicks, Log{"Item"});
}

// List rows and panels are copied from templates: a copy must scroll its own content.
TEST_F(WidgetCloneTest, CopiedWidgetsPointIntoTheirCopy) {
    UiNode row = UiBuilder(*canvas).Rect("Row", 800, 400);
    UiBuilder in = row.Inside();
    GameObject* list = in.ScrollView("List", 800, 300).Object();
    GameObject* slider = in.Slider("Slider", "", "", "").Object();

    GameObject* copy = GameObject::Instantiate(*row.Object(), canvas);
    auto* listCopy = copy->FindChild("List")->GetComponent<ScrollRect>();
    auto* sliderCopy = copy->FindChild("Slider")->GetComponent<Slider>();
    EXPECT_EQ(&listCopy->content->gameObject(), copy->FindChild("List/Content"));
    EXPECT_EQ(&sliderCopy->handleRect->gameObject(), copy->FindChild("Slider/Handle"));
    EXPECT_EQ(&sliderCopy->fillRect->gameObject(), copy->FindChild("Slider/Fill"));
    EXPECT_EQ(&sliderCopy->targetGraphic->gameObject(), copy->FindChild("Slider/Handle"));
    EXPECT_NE(listCopy->content.Get(), list->GetComponent<ScrollRect>()->content.Get());
    EXPECT_NE(sliderCopy, slider->GetComponent<Slider>());
}
