// A sliced image drawn by the UI at a scale that puts its slice lines between pixels, on
// the real headless renderer: the nine parts meet without a seam, so the pixels along
// every slice line are the colour of the pixels beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HeadlessVideo.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Screen.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextRenderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/SliceGeometry.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiRenderer.h"

namespace platform {
namespace {

class NoTexts : public TextRenderer {
public:
    const TextImage* Get(std::string_view, int, bool) override { return nullptr; }
};

constexpr uint32_t kFill = 0x4caf50ffu;
constexpr Color kClearColor = Color::Rgb(0x202030);

class SlicedImage : public testing::HeadlessVideoTest {
protected:
    void SetUp() override {
        HeadlessVideoTest::SetUp();
        saved_ = {Screen::width, Screen::height};
        Screen::width = Device().Width();
        Screen::height = Device().Height();
    }
    void TearDown() override {
        Screen::width = saved_.x;
        Screen::height = saved_.y;
    }
    Engine engine;
    SpriteAtlas atlas;
    NoTexts text;
    UiRenderer renderer;

private:
    struct {
        int x, y;
    } saved_{};
};

TEST_F(SlicedImage, ItsPartsMeetWithoutASeamAtAFractionalScale) {
    // One colour all over with round corners, sliced 20 pixels in from every edge.
    Image art(64, 64);
    ImagePainter(art).FillRoundedRect({0, 0, 64, 64}, 16, UnpackRgba(kFill));
    ASSERT_TRUE(atlas.Add("button", std::move(art), SliceBorders{20, 20, 20, 20}));
    ASSERT_TRUE(atlas.Build(Device()));

    // 540 pixels for 810 units: two thirds of a pixel a unit, so the slice lines of a
    // rectangle at whole units fall between pixels.
    UiNode canvas = UiBuilder::MakeCanvas("Canvas");
    canvas.Object()->GetComponent<Canvas>()->referenceResolution = {810, 1440};
    struct Case {
        float x, y, w, h;
    };
    const Case cases[] = {{-200, 300, 301, 151}, {100, 0, 257, 97}, {-120, -400, 433, 203}};
    for (const Case& c : cases) UiBuilder(*canvas.Object()).Image("button", "button", c.w, c.h).At(c.x, c.y);
    engine.Frame(1.0f / 60);

    Device().BeginFrame(kClearColor);
    renderer.DrawCanvases(Device(), atlas, text);
    Device().EndFrame();
    Read();

    const Sprite* sprite = atlas.Find("button");
    ASSERT_NE(sprite, nullptr);
    for (const auto& child : canvas.Object()->Children()) {
        const Rect r = child->GetComponent<RectTransform>()->ScreenRect();
        const SliceGrid grid = BuildSliceGrid(r, sprite->source, sprite->borders,
                                              canvas.Object()->GetComponent<Canvas>()->ScaleFactor());
        const std::string at = "image at " + std::to_string(r.x) + "," + std::to_string(r.y);
        const int midY = int(std::lround(r.y + r.h / 2)), midX = int(std::lround(r.x + r.w / 2));
        // Down each vertical slice line at the image's middle height, and across each
        // horizontal one at its middle: the line's pixels and their neighbours all fill.
        for (int i = 1; i <= 2; ++i) {
            const int x = int(std::floor(grid.x[size_t(i)]));
            for (int dx = -2; dx <= 2; ++dx)
                EXPECT_TRUE(Near(Pixel(x + dx, midY), kFill, 3)) << at << ": column " << x + dx;
            const int y = int(std::floor(grid.y[size_t(i)]));
            for (int dy = -2; dy <= 2; ++dy)
                EXPECT_TRUE(Near(Pixel(midX, y + dy), kFill, 3)) << at << ": row " << y + dy;
        }
    }
    atlas.Release();
}

}  // namespace
}  // namespace platform
