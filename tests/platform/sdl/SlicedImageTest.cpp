// A sliced image drawn by the UI at a scale that puts its slice lines between pixels, on
// the real headless renderer: the nine parts meet without a seam, so the pixels along
// every slice line are the colour of the pixels beside them; the device's own drawing of
// sliced, stretched, bar and pie images shows what SDL's triangles show; and a warm frame of
// them, with a number that changes every frame, allocates nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "HeadlessVideo.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Screen.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextRenderer.h"
#include "platform/sdl/SdlText.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/SliceGeometry.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiRenderer.h"
#include "support/AllocationCounter.h"

namespace platform {
namespace {

using testing::Differences;
using testing::FarFrom;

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

TEST_F(SlicedImage, DrawnByTheDeviceItShowsWhatSdlsTrianglesShow) {
    // Every channel changes across the art and alpha goes from clear to opaque, so a part
    // sampled from the wrong place, or blended the wrong way, shows.
    Image art(64, 48);
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) {
            const uint32_t a = x < 3 || y < 2 ? 0 : x < 12 ? uint32_t(60 + x * 16) : 255;
            art.pixels[size_t(y * art.width + x)] =
                uint32_t(x * 4) << 24 | uint32_t(y * 5) << 16 | uint32_t(255 - x * 3) << 8 | a;
        }
    Image plain = art;
    ASSERT_TRUE(atlas.Add("sliced", std::move(art), SliceBorders{14, 12, 18, 10}));
    ASSERT_TRUE(atlas.Add("plain", std::move(plain)));
    ASSERT_TRUE(atlas.Build(Device()));

    UiNode canvas = UiBuilder::MakeCanvas("Canvas");
    canvas.Object()->GetComponent<Canvas>()->referenceResolution = {810, 1440};
    const Color white{1, 1, 1, 1}, tinted{0.9f, 0.35f, 0.6f, 0.8f}, faint{1, 1, 1, 0.43f};
    struct Case {
        const char* sprite;
        float x, y, w, h;
        Color color;
        ImageType type = ImageType::Simple;
        FillMethod fill = FillMethod::Horizontal;
    };
    const Case cases[] = {
        {"sliced", -300, 500, 301, 151, white},
        {"sliced", 100, 480, 97, 40, tinted},    // borders shrunk to fit
        {"sliced", -120, 200, 433, 203, faint},  // over the others
        {"sliced", 300, 100, 257, 97, tinted},   // off the right edge
        {"plain", -250, -100, 211, 87, tinted, ImageType::Filled},
        {"plain", 150, -450, 91, 300, faint, ImageType::Filled, FillMethod::Vertical},
        {"plain", 260, 420, 180, 180, tinted, ImageType::Filled, FillMethod::Radial360},  // a pie
        {"", 0, -600, 700, 90, Color{0.2f, 0.7f, 0.4f, 0.55f}},  // no sprite: a filled rectangle
    };
    // A bar of a sliced image: the whole image clipped to the bar. Where SDL clips a scaled
    // part it samples the visible part anew, which moves a column or a row of it by a
    // source pixel; the device samples what the part shows unclipped.
    const Case clipped{"sliced", -100, -300, 500, 200, white, ImageType::Filled};
    auto add = [&](const Case& c) {
        UiNode node = UiBuilder(*canvas.Object()).Image(c.sprite, c.sprite, c.w, c.h, c.color).At(c.x, c.y);
        auto* image = node.Object()->GetComponent<UiImage>();
        image->type = c.type;
        image->fillMethod = c.fill;
        image->fillAmount = 0.7f;
        return node.Object();
    };
    for (const Case& c : cases) add(c);
    engine.Frame(1.0f / 60);

    // Rectangles of triangles drawn straight to the device, of one colour and of two, their
    // triangles sharing the first corner or an edge.
    const Color green{0.2f, 0.7f, 0.4f, 0.55f}, red{0.9f, 0.1f, 0.2f, 0.7f};
    const Vertex quad[4] = {
        {{30, 20}, green, {}}, {{200, 20}, green, {}}, {{30, 90}, green, {}}, {{200, 90}, green, {}}};
    const Vertex shaded[4] = {
        {{300, 20}, green, {}}, {{400, 20}, green, {}}, {{300, 90}, red, {}}, {{400, 90}, red, {}}};
    const Vertex band[4] = {
        {{10, 60}, red, {}}, {{10, 80}, red, {}}, {{530, 60}, red, {}}, {{530, 80}, red, {}}};
    const int fan[6] = {0, 1, 3, 0, 3, 2}, strip[6] = {0, 1, 2, 1, 3, 2};
    auto draw = [&](bool own) {
        video->Device().SetSoftwareBlit(own);
        video->Device().TakeSpriteCounts();
        Device().BeginFrame(Color::Rgb(0x304050, 0.6f));
        renderer.DrawCanvases(Device(), atlas, text);
        Device().DrawTriangles({}, quad, 4, fan, 6);
        Device().DrawTriangles({}, shaded, 4, fan, 6);
        Device().DrawTriangles({}, band, 4, strip, 6);
        Device().EndFrame();
        // Drawn by the device itself, or by SDL when it is off.
        EXPECT_EQ(video->Device().TakeSpriteCounts().blendedPixels > 0, own);
        Read();
        return frame;
    };
    const std::vector<uint32_t> sdl = draw(false);
    const std::vector<uint32_t> own = draw(true);
    EXPECT_EQ(Differences(sdl, own, 1), 0);
    // The images are there: not two empty frames alike.
    const std::vector<uint32_t> empty = (Device().BeginFrame(Color::Rgb(0x304050, 0.6f)), Read(), frame);
    EXPECT_GT(Differences(own, empty, 1), 100000);

    for (const auto& child : canvas.Object()->Children()) child->SetActive(false);
    add(clipped);
    engine.Frame(1.0f / 60);
    const std::vector<uint32_t> sdlBar = draw(false);
    const std::vector<uint32_t> ownBar = draw(true);
    EXPECT_EQ(FarFrom(ownBar, sdlBar, 1, 1), 0);
    atlas.Release();
}

// A pause panel over the play field, as the game draws one: a see-through panel, a sliced
// frame and a count that changes every frame (new texts from the cache's refilled textures).
TEST_F(SlicedImage, AWarmFrameWithAPanelAndAChangingNumberAllocatesNothing) {
    SdlText font;
    if (!font.HasFont()) GTEST_SKIP() << "no font to draw the number with";
    TextCache texts(Device(), font, 16);  // small, so the warm-up reaches its refills soon
    Image art(64, 64);
    ImagePainter(art).FillRoundedRect({0, 0, 64, 64}, 16, UnpackRgba(kFill));
    ASSERT_TRUE(atlas.Add("button", std::move(art), SliceBorders{20, 20, 20, 20}));
    ASSERT_TRUE(atlas.Build(Device()));

    UiNode canvas = UiBuilder::MakeCanvas("Canvas");
    canvas.Object()->GetComponent<Canvas>()->referenceResolution = {810, 1440};
    UiBuilder ui(*canvas.Object());
    ui.Panel("PanelPause", Color(0, 0, 0, 0.55f));
    ui.Image("Frame", "button", 600, 400, Color(0.9f, 0.8f, 1, 0.9f)).At(0, 100);
    UiNode count = ui.Text("Count", "0", 64).At(0, 100);
    auto* label = count.Object()->GetComponent<Text>();
    int n = 0;
    auto frame = [&] {
        // From one digit to five, so the texts' sizes change too.
        label->text = std::to_string(n % 7 == 0 ? n : n * 37 % 99991);
        ++n;
        engine.Frame(1.0f / 60);
        Device().BeginFrame(kClearColor);
        renderer.DrawCanvases(Device(), atlas, texts);
        Device().EndFrame();
    };
    for (int i = 0; i < 300; ++i) frame();
    const long before = testing::AllocationCount();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(testing::AllocationCount() - before, 0);

    // What was drawn shows: the panel darkens the clear colour, the frame and the number
    // are on it.
    Read();
    EXPECT_FALSE(Near(Pixel(20, 20), 0x202030ffu, 4)) << "the panel";
    int ink = 0;
    for (int x = 170; x < 370; ++x) ink += Pixel(x, 413) != Pixel(170, 300) ? 1 : 0;
    EXPECT_GT(ink, 5) << "the number across the frame's middle";
    atlas.Release();
}

}  // namespace
}  // namespace platform
