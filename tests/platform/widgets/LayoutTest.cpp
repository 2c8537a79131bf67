/*
 * Checks how anchors, offsets, scale and the screen size turn canvas units into pixel rectangles,
 * and how VerticalStack places a column. The layout tests build nodes with UiBuilder on the
 * fixture's canvas and read back ScreenRect or CanvasPosition. The stack tests call Arrange
 * themselves after each change and compare the resulting anchored positions and sizes.
 */
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/VerticalStack.h"

using namespace platform;
using namespace platform::testing;

namespace {

// The tolerance is a hundredth of a pixel, and the label tells which rectangle failed when one
// test checks several.
void ExpectRect(Rect actual, Rect expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.w, expected.w, 0.01f) << what;
    EXPECT_NEAR(actual.h, expected.h, 0.01f) << what;
}

// One screen size with the results expected on it. The rectangles are in pixels with y growing
// downward from the top of the screen, while the offsets given to the nodes are in canvas units
// with y growing upward.
struct ScreenCase {
    int width, height;
    float scale;  // pixels per canvas unit expected
    Rect centred, topLeft, stretched, inScaledParent;
};

using RectTransformTest = UiTest;

class RectTransformLayout : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

}  // namespace

// A portrait screen of the layout's shape and a landscape one, where the height decides
// the scale and the canvas grows wider than the layout.
INSTANTIATE_TEST_SUITE_P(
    TwoScreens, RectTransformLayout,
    ::testing::Values(
        ScreenCase{
            540, 960, 0.5f, {270, 430, 100, 50}, {10, 10, 150, 75}, {5, 20, 520, 930}, {295, 430, 25, 25}},
        ScreenCase{1280,
                   720,
                   0.375f,
                   {640, 322.5f, 75, 37.5f},
                   {7.5f, 7.5f, 112.5f, 56.25f},
                   {3.75f, 15, 1265, 697.5f},
                   {658.75f, 322.5f, 18.75f, 18.75f}}));

TEST_P(RectTransformLayout, AnchoredRectanglesLandOnTheExpectedPixels) {
    const ScreenCase& c = GetParam();
    // The fixture has already made its canvas for 540 x 960, so the canvas must follow a screen
    // size that changes after its creation.
    SetScreen(c.width, c.height);
    UiBuilder ui(*canvas);
    // On the 540 x 960 screen the centre moves from (270, 480) to (320, 455), and half of the 100
    // x 50 pixel size takes the corner to (270, 430).
    UiNode centred = ui.Rect("centred", 200, 100).At(100, 50);
    UiNode topLeft = ui.Rect("topLeft", 300, 150).Anchor(0, 1).At(20, -20);
    // The insets run left, bottom, right, top. At scale 0.5 they are 5, 10, 15 and 20 pixels,
    // which leaves 540 - 20 = 520 by 960 - 30 = 930.
    UiNode stretched = ui.Rect("stretched").Stretch(10, 20, 30, 40);
    UiNode parent = ui.Rect("parent", 400, 400).Scale(0.5f);
    // The parent's scale multiplies the canvas scale: 100 units become 100 * 0.5 * 0.5 = 25
    // pixels. The parent covers x from 220 to 320, so a child held by its upper-right corner
    // starts at 295.
    UiNode child = parent.Inside().Rect("child", 100, 100).Anchor(1, 1);

    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), c.scale);
    ExpectRect(centred.Rect().ScreenRect(), c.centred, "centred");
    ExpectRect(topLeft.Rect().ScreenRect(), c.topLeft, "top-left");
    ExpectRect(stretched.Rect().ScreenRect(), c.stretched, "stretched");
    ExpectRect(child.Rect().ScreenRect(), c.inScaledParent, "child of a scaled parent");
}

TEST_F(RectTransformTest, SetCanvasPositionPutsThePivotThereUnderAScaledParent) {
    UiBuilder ui(*canvas);
    UiNode parent = ui.Rect("parent", 400, 400).At(-100, 200).Scale(2);
    UiNode icon = parent.Inside().Rect("icon", 50, 50).Anchor(0, 0);
    // The setter has to undo the parent's offset and its scale of 2 for the getter to return the
    // same point.
    icon.Rect().SetCanvasPosition({700, 300});
    Vec2 p = icon.Rect().CanvasPosition();
    EXPECT_NEAR(p.x, 700, 1e-3f);
    EXPECT_NEAR(p.y, 300, 1e-3f);
}

TEST_F(RectTransformTest, OffACanvasHasNoRectangle) {
    GameObject* loose = GameObject::Create("loose");
    auto* rt = loose->AddComponent<RectTransform>();
    EXPECT_EQ(rt->GetCanvas(), nullptr);
    EXPECT_EQ(rt->ScreenRect(), Rect{});
    // A plain object between it and the canvas breaks the chain too.
    GameObject* plain = GameObject::Create("plain", canvas);
    // The plain object has no RectTransform, so the search for a canvas must stop there although
    // the canvas is its parent.
    GameObject* below = GameObject::Create("below", plain);
    EXPECT_EQ(below->AddComponent<RectTransform>()->GetCanvas(), nullptr);
}

TEST_F(UiTest, AVerticalStackCentresItsShownChildrenAndClosesTheGapsOfHiddenOnes) {
    UiNode column = UiBuilder(*canvas).Rect("Column", 600, 1000);
    UiBuilder in = column.Inside();
    UiNode a = in.Rect("a", 400, 100);
    UiNode b = in.Rect("b", 400, 200);
    UiNode c = in.Rect("c", 400, 100);
    auto* stack = column.Object()->AddComponent<VerticalStack>();
    stack->spacing = 50;
    stack->Arrange();
    // 100 + 50 + 200 + 50 + 100 = 500 high, centred: a's top at +250.
    EXPECT_FLOAT_EQ(a.Rect().anchoredPosition.y, 250);
    EXPECT_FLOAT_EQ(b.Rect().anchoredPosition.y, 100);
    EXPECT_FLOAT_EQ(c.Rect().anchoredPosition.y, -150);
    b.Active(false);
    // Without b the column is 100 + 50 + 100 = 250 high, so a's top is at 125 and c's at 125 - 100
    // - 50 = -25.
    stack->Arrange();
    EXPECT_FLOAT_EQ(a.Rect().anchoredPosition.y, 125);
    EXPECT_FLOAT_EQ(c.Rect().anchoredPosition.y, -25) << "no gap where b was";
}

TEST_F(UiTest, AStackHangingFromATopEndsItsFrameBelowTheLastShownObject) {
    UiBuilder ui(*canvas);
    UiNode card = ui.Rect("Card", 600, 900).At(0, 100);  // its top at 550
    UiNode a = ui.Rect("a", 400, 100);
    UiNode b = ui.Rect("b", 400, 100);
    auto* stack = ui.Rect("Column").Object()->AddComponent<VerticalStack>();
    // These objects are siblings of the column and not its children, so they have to be listed for
    // the stack to arrange them.
    stack->items = {a.Object(), b.Object()};
    stack->spacing = 20;
    stack->topY = 300;
    stack->frame = &card.Rect();
    stack->frameMargin = 50;
    stack->Arrange();
    EXPECT_FLOAT_EQ(b.Rect().anchoredPosition.y, 180);
    // b's bottom at 80, the card's at 30 and its top still at 550.
    EXPECT_FLOAT_EQ(card.Rect().sizeDelta.y, 520);
    // The card is positioned by its centre, so keeping the top at 550 while the height changes
    // means moving it as well: half of 520 is 260.
    EXPECT_FLOAT_EQ(card.Rect().anchoredPosition.y, 550 - 260);
    b.Active(false);
    stack->Arrange();
    // a ends at 200, the margin takes the card's bottom to 150, and 550 - 150 = 400.
    EXPECT_FLOAT_EQ(card.Rect().sizeDelta.y, 400) << "the card ends below a now";
}
