/*
 * Draws canvases through UiRenderer into a device that records its calls, then checks the recorded
 * sprites, vertices and clips in screen pixels. Tests build widgets with UiBuilder, call Draw and
 * read the lists, which hold one frame at a time. A text renderer with fixed sizes makes label
 * positions computable by hand. Pictures must be added to the atlas and built on the device before
 * a draw that looks them up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "platform/foundation/Log.h"
#include "platform/render/Image.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextRenderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiRenderer.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Keeps what was drawn: sprites, triangles and clips, in screen pixels.
class RecordingDevice : public NullRenderDevice {
public:
    struct SpriteCall {
        TextureId texture;
        Rect source;
        Vec2 center, size;
        Color tint;
    };
    std::vector<SpriteCall> sprites;
    std::vector<Vertex> triangles;  // three by three
    std::vector<Rect> clips;

    void DrawSprite(TextureId texture, Rect source, Vec2 center, Vec2 size, float rotation,
                    Color tint) override {
        NullRenderDevice::DrawSprite(texture, source, center, size, rotation, tint);
        sprites.push_back({texture, source, center, size, tint});
    }
    void DrawTriangles(TextureId texture, const Vertex* v, int count, const int* indices,
                       int indexCount) override {
        NullRenderDevice::DrawTriangles(texture, v, count, indices, indexCount);
        // The index list is not kept. A sliced grid drawn with indices therefore shows up as its
        // 16 shared vertices, while a draw without sharing gives three for each triangle.
        triangles.insert(triangles.end(), v, v + count);
    }
    void PushClip(Rect r) override {
        // The base class must see the push too, since the tests read ClipDepth from it to check
        // that pushes and pops balance.
        NullRenderDevice::PushClip(r);
        clips.push_back(r);
    }
    // Empties the recorded lists and leaves the base class alone, so an atlas built on the device
    // earlier can still be drawn.
    void Clear() {
        sprites.clear();
        triangles.clear();
        clips.clear();
    }
};

// Every text is 10 pixels a character wide and as high as its pixel size.
class FixedTextRenderer : public TextRenderer {
public:
    // Returns a pointer to the one image member, so the next call overwrites what an earlier
    // caller was given. Empty text gives null and leaves no size in the list. The width counts
    // bytes, which equals characters for the plain ASCII used here. Texture 7 is how the tests
    // tell text from other sprites.
    const TextImage* Get(std::string_view utf8, int pixelSize, bool) override {
        if (utf8.empty()) return nullptr;
        sizes.push_back(pixelSize);
        image = {TextureId{7, 0}, int(utf8.size()) * 10, pixelSize};
        return &image;
    }
    TextImage image;
    std::vector<int> sizes;
};

// Adds up half the cross product of each triangle's sides, made positive so that winding does not
// matter. It expects unshared vertices, three to a triangle, and counts an overlap twice.
float TriangleArea(const std::vector<Vertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

class UiRendererTest : public UiTest {
protected:
    void Draw() {
        device.Clear();
        renderer.DrawCanvases(device, atlas, text);
    }
    RecordingDevice device;
    SpriteAtlas atlas;
    FixedTextRenderer text;
    UiRenderer renderer;
};

}  // namespace

TEST_F(UiRendererTest, HalfFilledHorizontalImageCoversTheLeftHalfOfItsRect) {
    UiNode bar = UiBuilder(*canvas).Image("imgRunStar", "", 400, 100, Color(1, 0, 0));
    auto* image = bar.Get<UiImage>();
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    Rect r = bar.Rect().ScreenRect();  // 200 x 50 pixels

    Draw();
    // Half of 200 x 50 is 5000 square pixels. The area alone could lie anywhere, so the bounds
    // below pin it to the left half.
    EXPECT_NEAR(TriangleArea(device.triangles), r.w * r.h / 2, 1e-2f);
    for (const Vertex& v : device.triangles) {
        EXPECT_GE(v.position.x, r.x - 1e-3f);
        EXPECT_LE(v.position.x, r.x + r.w / 2 + 1e-3f);
        EXPECT_GE(v.position.y, r.y - 1e-3f);
        EXPECT_LE(v.position.y, r.y + r.h + 1e-3f);
        EXPECT_EQ(v.color, Color(1, 0, 0));
    }
    image->fillAmount = 0;
    Draw();
    EXPECT_TRUE(device.triangles.empty());
}

TEST_F(UiRendererTest, FilledSpriteTakesTheMatchingPartOfItsAtlasPicture) {
    ASSERT_TRUE(atlas.Add("mask", platform::Image(40, 20, 0xffffffff)));
    ASSERT_TRUE(atlas.Build(device));
    const Sprite* sprite = atlas.Find("mask");
    int texW = 0, texH = 0;
    ASSERT_TRUE(device.TextureSize(sprite->texture, texW, texH));
    UiNode mask = UiBuilder(*canvas).Image("mask", "mask", 200, 100);
    Draw();
    ASSERT_EQ(device.sprites.size(), 1u);  // a simple image is one sprite
    EXPECT_EQ(device.sprites[0].source, sprite->source);

    auto* image = mask.Get<UiImage>();
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    Draw();
    ASSERT_FALSE(device.triangles.empty());
    float maxU = 0;
    // Texture coordinates run from 0 to 1 across the whole atlas texture, so multiplying by its
    // width gives pixels comparable with the sprite's source rect.
    for (const Vertex& v : device.triangles) maxU = std::max(maxU, v.uv.x * texW);
    EXPECT_NEAR(maxU, sprite->source.x + sprite->source.w / 2, 1e-3f);
}

TEST_F(UiRendererTest, CanvasGroupAlphasMultiplyAndAFadedGroupDrawsNothing) {
    UiNode outer = UiBuilder(*canvas).Rect("outer", 500, 500).Group(0.5f);
    UiNode inner = outer.Inside().Rect("inner", 400, 400).Group(0.5f);
    inner.Inside().Image("dot", "", 100, 100, Color(1, 1, 1, 0.8f));
    Draw();
    ASSERT_FALSE(device.triangles.empty());
    // 0.5 * 0.5 from the two groups, times the image's own 0.8, is 0.2.
    EXPECT_NEAR(device.triangles[0].color.a, 0.2f, 1e-6f);

    outer.Get<CanvasGroup>()->alpha = 0;
    Draw();
    EXPECT_TRUE(device.triangles.empty());
}

TEST_F(UiRendererTest, ScrollViewportClipsItsContent) {
    UiNode view = UiBuilder(*canvas).ScrollView("Scroll View", 800, 1000);
    view.Inside().Image("row", "", 800, 200);
    Draw();
    ASSERT_EQ(device.clips.size(), 1u);
    EXPECT_EQ(device.clips[0], view.Rect().ScreenRect());
    EXPECT_EQ(device.ClipDepth(), 0);  // pushed and popped
}

TEST_F(UiRendererTest, MissingSpriteIsLoggedOnceAndDrawnAsItsColour) {
    UiBuilder(*canvas).Image("icon", "no_such_sprite", 100, 100);
    LogCapture log;
    Draw();
    Draw();
    EXPECT_EQ(log.Count("no_such_sprite"), 1);
    // Two triangles from the second frame alone, as Draw clears the lists first. The log count
    // above spans both frames.
    EXPECT_EQ(device.triangles.size(), 6u);
}

TEST_F(UiRendererTest, TextIsAlignedInsideItsRectAndScaledWithoutNewSizes) {
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        float dx, dy;  // expected centre offset from the rect's upper-left corner
    };
    // Rect 300 x 100 pixels; "abcd" draws 40 x 20 at font size 40 (20 pixels).
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 20, 10},
        {TextAlign::Center, TextVerticalAlign::Middle, 150, 50},
        {TextAlign::Right, TextVerticalAlign::Bottom, 280, 90},
    };
    UiNode label =
        UiBuilder(*canvas).Text("txtLevel", "abcd", 40).Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size(600, 200);
    auto* t = label.Get<Text>();
    Rect r = label.Rect().ScreenRect();
    for (const Case& c : cases) {
        t->align = c.align;
        t->verticalAlign = c.vertical;
        Draw();
        ASSERT_EQ(device.sprites.size(), 1u);
        // Sprites are placed by their centre: left-aligned text 40 wide is centred at 20,
        // right-aligned at 300 - 20 = 280. The tolerance leaves room for rounding to a whole
        // pixel.
        EXPECT_NEAR(device.sprites[0].center.x, r.x + c.dx, 0.51f);
        EXPECT_NEAR(device.sprites[0].center.y, r.y + c.dy, 0.51f);
    }
    // A scale tween changes the drawn size, not the size asked of the text cache.
    label.Scale(1.5f);
    // Drops the sizes asked for before the scaling, so the loop below judges the scaled frame
    // alone.
    text.sizes.clear();
    Draw();
    for (int size : text.sizes) EXPECT_EQ(size, 20);
    // 40 pixels wide times 1.5, stretched from the image made at size 20.
    EXPECT_FLOAT_EQ(device.sprites[0].size.x, 60);
}

TEST_F(UiRendererTest, ASpriteWithBordersIsDrawnSlicedWithCornersOfItsPaintedSize) {
    ASSERT_TRUE(atlas.Add("button", platform::Image(96, 96, 0xffffffff), SliceBorders{30, 30, 30, 30}));
    ASSERT_TRUE(atlas.Build(device));
    const Sprite* sprite = atlas.Find("button");
    int texW = 0, texH = 0;
    ASSERT_TRUE(device.TextureSize(sprite->texture, texW, texH));
    const float k = canvas->GetComponent<Canvas>()->ScaleFactor();
    // Wide and low, then tall and narrow: the rims stay 30 painted pixels each way.
    for (Vec2 size : {Vec2{480, 140}, Vec2{140, 480}}) {
        UiNode button = UiBuilder(*canvas).Image("b", "button", size.x, size.y);
        const Rect r = button.Rect().ScreenRect();
        Draw();
        EXPECT_TRUE(device.sprites.empty()) << "not stretched as one image";
        ASSERT_EQ(device.triangles.size(), 16u);
        // Grid vertices run row by row, four to a row, so row 1, column 1 is 1 * 4 + 1 = 5, and
        // row 2, column 2 is 10. These two inner corners between them show the width of all four
        // borders.
        const Vertex& topLeftInner = device.triangles[5];  // row 1, column 1 of the grid
        EXPECT_NEAR(topLeftInner.position.x - r.x, 30 * k, 1e-3f);
        EXPECT_NEAR(topLeftInner.position.y - r.y, 30 * k, 1e-3f);
        // The source border stays 30 picture pixels whatever the canvas scale; k applies to the
        // screen side alone.
        EXPECT_NEAR(topLeftInner.uv.x * texW, sprite->source.x + 30, 1e-3f);
        const Vertex& bottomRightInner = device.triangles[10];  // row 2, column 2
        EXPECT_NEAR(r.x + r.w - bottomRightInner.position.x, 30 * k, 1e-3f);
        EXPECT_NEAR(r.y + r.h - bottomRightInner.position.y, 30 * k, 1e-3f);
        // Hidden so that the next size is drawn alone; otherwise its frame would hold 32 vertices.
        button.Object()->SetActive(false);
    }
}

TEST_F(UiRendererTest, ABarFillOfASlicedSpriteIsTheSlicedImageClippedToTheFill) {
    ASSERT_TRUE(atlas.Add("button", platform::Image(96, 96, 0xffffffff), SliceBorders{30, 30, 30, 30}));
    ASSERT_TRUE(atlas.Build(device));
    UiNode cover = UiBuilder(*canvas).Image("cover", "button", 400, 200);
    auto* image = cover.Get<UiImage>();
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Vertical;
    image->fillAmount = 0.25f;
    const Rect r = cover.Rect().ScreenRect();
    Draw();
    ASSERT_EQ(device.clips.size(), 1u);
    // The fill grows from the bottom: the rect is 100 pixels high on screen, so a quarter starts
    // 75 down and is 25 high. Clipping the full grid keeps the corners at their size instead of
    // squeezing them into the fill.
    EXPECT_EQ(device.clips[0], (Rect{r.x, r.y + r.h * 0.75f, r.w, r.h * 0.25f})) << "the bottom quarter";
    EXPECT_EQ(device.triangles.size(), 16u) << "the whole sliced grid, clipped";
    EXPECT_EQ(device.ClipDepth(), 0);
}

TEST_F(UiRendererTest, ALightLabelOnAButtonGetsADarkRimUnderItsGlyphsAndADarkOneNone) {
    UiNode button = UiBuilder(*canvas).Button("Button", "", "ok", 40).Size(300, 100);
    auto* label = button.Object()->FindChild("Text")->GetComponent<Text>();
    ASSERT_GT(label->outline.a, 0) << "a button's label is rimmed";
    Draw();
    // The fill, four dark copies round the text, then the text itself on top.
    std::vector<RecordingDevice::SpriteCall> glyphs;
    // Keeps the draw order, so the last entry is the text on top and the four before it are the
    // rim.
    for (const auto& s : device.sprites)
        if (s.texture == TextureId{7, 0}) glyphs.push_back(s);
    ASSERT_EQ(glyphs.size(), 5u);
    const Vec2 centre = glyphs.back().center;
    EXPECT_EQ(glyphs.back().tint, label->color);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_LT(glyphs[i].tint.r, 0.1f);
        EXPECT_GT(glyphs[i].tint.a, 0.5f);
        const Vec2 off = glyphs[i].center - centre;
        EXPECT_GE(std::fabs(off.x), 1);
        // Equal offsets across and down put each copy on a diagonal from the text's centre.
        EXPECT_EQ(std::fabs(off.x), std::fabs(off.y)) << "one rim's width off a diagonal";
    }
    // The outline setting is left as it was, so the single sprite counted below shows that the
    // renderer drops the rim on account of the label's colour.
    label->color = Color::Rgb(0x1b1d2a);  // dark ink reads on the fill as it is
    Draw();
    int drawn = 0;
    for (const auto& s : device.sprites) drawn += s.texture == TextureId{7, 0};
    EXPECT_EQ(drawn, 1);
}
