// The device's own software blit against SDL's copies of the same sprites, and the
// blitter's arithmetic on known pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "HeadlessVideo.h"
#include "platform/render/ImagePainter.h"
#include "platform/sdl/SpriteBlitter.h"

namespace platform {
namespace {

using SoftwareBlit = testing::HeadlessVideoTest;
using testing::Differences;
using testing::FarFrom;

// 24 x 20 pixels whose every channel changes across the image, alpha from 0 (a transparent
// lower-left triangle and the first column) through partial to opaque, so that a pixel
// sampled from the wrong place, or a channel mixed the wrong way, shows.
std::vector<uint32_t> Pattern() {
    std::vector<uint32_t> pixels(24 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
            const uint32_t r = uint32_t(x * 11), g = uint32_t(y * 13), b = uint32_t(255 - x * 7 - y * 3);
            const uint32_t a = x == 0 || x * 20 < y * 24 ? 0 : x > 18 ? 255 : uint32_t(40 + x * 10);
            pixels[size_t(y * 24 + x)] = r << 24 | g << 16 | b << 8 | a;
        }
    return pixels;
}

// A white flash as the game paints one: rows alike down its middle, rounded corners, and
// a right triangle, transparent on one side of its slope.
std::vector<uint32_t> Flash() {
    Image image(48, 40);
    ImagePainter painter(image);
    painter.FillRoundedRect({2, 2, 20, 36}, 6, {1, 1, 1, 1});
    painter.FillRightTriangle({26, 2, 20, 36}, Corner::TopRight, {1, 1, 1, 1}, 4);
    return image.pixels;
}

struct Case {
    const char* name;
    bool flash;  // the flash art, else the pattern
    Vec2 center, size;
    Color tint;
    Rect clip;  // zero size: no clip
};

TEST_F(SoftwareBlit, DrawsWhatSdlsCopyDraws) {
    ASSERT_TRUE(video->Device().SoftwareBlit()) << "on by default on the headless surface";
    const std::vector<uint32_t> pattern = Pattern(), flashArt = Flash();
    const TextureId t = Device().CreateTexture(24, 20, pattern.data());
    const TextureId flashes = Device().CreateTexture(48, 40, flashArt.data());
    const Color white{1, 1, 1, 1};
    const Color flash{1, 1, 1, 0.43f};
    const Color tinted{0.9f, 0.35f, 0.6f, 0.8f};
    const Case cases[] = {
        {"unscaled", false, {100, 100}, {24, 20}, white, {}},
        {"unscaled, between pixels", false, {100.6f, 100.3f}, {24, 20}, white, {}},
        {"unscaled, tinted", false, {100, 100}, {24, 20}, tinted, {}},
        {"grown 1.7 times", false, {200, 300}, {40.8f, 34}, flash, {}},
        {"grown, between pixels", false, {200.4f, 300.7f}, {53.3f, 47.9f}, white, {}},
        {"shrunk", false, {200, 300}, {13, 11}, tinted, {}},
        {"stretched one way", false, {300, 300}, {24, 61}, flash, {}},
        {"large", false, {270, 480}, {500, 700}, tinted, {}},
        {"off the left edge", false, {5, 400}, {50, 42}, flash, {}},
        {"off the right edge", false, {536.5f, 400}, {50, 42}, tinted, {}},
        {"off the top edge", false, {300, 3}, {50, 42}, white, {}},
        {"off the bottom edge", false, {300, 958}, {50, 42}, flash, {}},
        {"clipped on the left", false, {200, 200}, {24, 20}, tinted, {195, 0, 300, 960}},
        {"clipped on the right", false, {200, 200}, {24, 20}, white, {0, 0, 205, 960}},
        {"clipped above", false, {200, 200}, {24, 20}, flash, {0, 197, 540, 500}},
        {"clipped below", false, {200, 200}, {24, 20}, tinted, {0, 0, 540, 203}},
        {"grown, clipped on the left", false, {200, 200}, {48, 40}, tinted, {195, 0, 300, 960}},
        {"grown, clipped below", false, {200, 200}, {48, 40}, flash, {0, 0, 540, 203}},
        {"mirrored left to right", false, {150, 150}, {-24, 20}, white, {}},
        {"mirrored and grown", false, {150, 150}, {-40.8f, 34}, tinted, {}},
        {"mirrored top to bottom", false, {150, 150}, {24, -20}, flash, {}},
        {"mirrored both ways", false, {150, 150}, {-30, -25}, white, {}},
        {"wholly off the target", false, {-100, 400}, {50, 42}, white, {}},
        {"flashes at their size", true, {100, 100}, {48, 40}, flash, {}},
        {"flashes grown", true, {100.5f, 100.2f}, {81.6f, 68}, flash, {}},
        {"flashes shrunk, tinted", true, {100, 100}, {30, 25}, tinted, {}},
        {"flashes mirrored", true, {300, 300}, {-70, 60}, white, {}},
        {"flashes clipped", true, {300, 300}, {70, 60}, flash, {280, 290, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&](bool own) {
            video->Device().SetSoftwareBlit(own);
            // A half-transparent background of its own: the blend reads what lies beneath.
            Device().BeginFrame(Color::Rgb(0x304050, 0.6f));
            Device().DrawSprite(t, {0, 0, 24, 20}, {270, 480}, {540, 960}, 0, {0.5f, 0.8f, 0.3f, 0.7f});
            if (c.clip.w > 0) Device().PushClip(c.clip);
            if (c.flash)
                Device().DrawSprite(flashes, {0, 0, 48, 40}, c.center, c.size, 0, c.tint);
            else
                Device().DrawSprite(t, {0, 0, 24, 20}, c.center, c.size, 0, c.tint);
            if (c.clip.w > 0) Device().PopClip();
            Device().EndFrame();
            Read();
            return frame;
        };
        const std::vector<uint32_t> sdl = draw(false);
        const std::vector<uint32_t> own = draw(true);
        // SDL's unscaled copy without a tint rounds its blend a little differently.
        const bool resampled = c.clip.w > 0 && (c.flash || c.size.x != 24 || c.size.y != 20);
        if (!resampled) {
            // SDL's unscaled copy without a tint rounds its blend a little differently.
            EXPECT_EQ(Differences(sdl, own, 2), 0);
        } else {
            // Where SDL clips a scaled copy it samples the visible part anew, which can move
            // it by a source pixel, or drop the half pixel at the clip: each pixel here is
            // one SDL shows at most that far off, or its neighbour in the source (whose
            // channels differ by 13 at most in this pattern).
            EXPECT_EQ(FarFrom(own, sdl, 2, 14), 0);
        }
    }
    Device().DestroyTexture(t);
    Device().DestroyTexture(flashes);
}

// A clipped sprite shows, inside the clip, exactly the pixels it shows unclipped.
TEST_F(SoftwareBlit, ClippedSpriteKeepsItsSamples) {
    const std::vector<uint32_t> pattern = Pattern();
    const TextureId t = Device().CreateTexture(24, 20, pattern.data());
    const Rect clips[] = {
        {195, 0, 300, 960}, {0, 0, 213, 960}, {0, 191, 540, 500}, {0, 0, 540, 209}, {190, 187, 17, 11}};
    const auto draw = [&](const Rect* clip) {
        Device().BeginFrame(Color::Rgb(0x304050));
        if (clip) Device().PushClip(*clip);
        Device().DrawSprite(t, {0, 0, 24, 20}, {200.3f, 200.6f}, {-53.7f, 45.2f}, 0, {1, 0.5f, 1, 0.6f});
        if (clip) Device().PopClip();
        Device().EndFrame();
        Read();
        return frame;
    };
    const std::vector<uint32_t> whole = draw(nullptr);
    for (const Rect& clip : clips) {
        const std::vector<uint32_t> clipped = draw(&clip);
        const std::vector<uint32_t> background = (Device().BeginFrame(Color::Rgb(0x304050)), Read(), frame);
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                const size_t i = size_t(y * width + x);
                wrong += clipped[i] == (inside ? whole[i] : background[i]) ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0) << "clip at " << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h;
    }
    Device().DestroyTexture(t);
}

// Triangles of one colour, filled or drawn from a texture by the device, show the pixels
// SDL's show: turned either way, between pixels, thin, off the edges, clipped, and an aim
// line's dashes (thin turned rectangles, as two triangles each).
TEST_F(SoftwareBlit, FillsTrianglesAsSdlDoes) {
    const Color red{0.9f, 0.1f, 0.2f, 0.7f}, blue{0.1f, 0.3f, 1, 1}, faint{1, 1, 1, 0.2f};
    struct Case {
        const char* name;
        std::vector<Vec2> corners;  // three a triangle
        Color color;
        Rect clip;  // zero size: no clip
    };
    std::vector<Vec2> dashes;
    for (int i = 0; i < 12; ++i) {
        // A dash 14 pixels long and 5 wide along a line at 63 degrees, as the aim line draws.
        const Vec2 dir{0.454f, -0.891f}, n{0.891f, 0.454f};
        const Vec2 p0 = Vec2{150.3f, 800.6f} + dir * (i * 28.0f), p1 = p0 + dir * 14.0f;
        const Vec2 q[4] = {p0 + n * 2.5f, p0 - n * 2.5f, p1 + n * 2.5f, p1 - n * 2.5f};
        for (int k : {0, 1, 2, 1, 3, 2}) dashes.push_back(q[k]);
    }
    const Case cases[] = {
        {"clockwise", {{100, 100}, {300, 150}, {180, 400}}, red, {}},
        {"anticlockwise", {{100, 100}, {180, 400}, {300, 150}}, blue, {}},
        {"between pixels", {{100.7f, 100.2f}, {300.5f, 151.9f}, {180.1f, 400.8f}}, faint, {}},
        {"flat top and bottom",
         {{50, 500}, {250, 500}, {150, 520}, {150, 480}, {50, 500}, {250, 500}},
         red,
         {}},
        {"a sliver", {{10, 10}, {530, 14}, {11, 12}}, blue, {}},
        {"off the edges", {{-80, -30}, {620, 200}, {200, 1100}}, faint, {}},
        {"clipped", {{100, 100}, {300, 150}, {180, 400}}, red, {150, 120, 100, 200}},
        {"an aim line", dashes, faint, {}},
    };
    // And the same triangles drawn from a texture, its coordinates spread over the
    // pattern up to its right and bottom ends (which SDL takes a texel in).
    const std::vector<uint32_t> pattern = Pattern();
    const TextureId texture = Device().CreateTexture(24, 20, pattern.data());
    for (const bool textured : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (textured ? ", textured" : ""));
            std::vector<Vertex> vertices;
            for (size_t i = 0; i < c.corners.size(); ++i) {
                const float k = float(i % 3), j = float(i % 5);
                vertices.push_back({c.corners[i], c.color, textured ? Vec2{k * 0.5f, j * 0.25f} : Vec2{}});
            }
            std::vector<int> indices(vertices.size());
            for (size_t i = 0; i < indices.size(); ++i) indices[i] = int(i);
            auto draw = [&](bool own, bool indexed) {
                video->Device().SetSoftwareBlit(own);
                video->Device().TakeSpriteCounts();
                Device().BeginFrame(Color::Rgb(0x304050, 0.6f));
                if (c.clip.w > 0) Device().PushClip(c.clip);
                Device().DrawTriangles(textured ? texture : TextureId{}, vertices.data(),
                                       int(vertices.size()), indexed ? indices.data() : nullptr,
                                       indexed ? int(indices.size()) : 0);
                if (c.clip.w > 0) Device().PopClip();
                Device().EndFrame();
                // Filled by the device itself, or by SDL when it is off.
                EXPECT_EQ(video->Device().TakeSpriteCounts().blendedPixels > 0, own);
                Read();
                return frame;
            };
            const std::vector<uint32_t> sdl = draw(false, false);
            EXPECT_EQ(Differences(sdl, draw(true, false), 0), 0);
            EXPECT_EQ(Differences(sdl, draw(true, true), 0), 0) << "with an index list";
            const std::vector<uint32_t> empty =
                (Device().BeginFrame(Color::Rgb(0x304050, 0.6f)), Read(), frame);
            EXPECT_GT(Differences(sdl, empty, 0), 50) << "something is drawn";
        }
    Device().DestroyTexture(texture);
}

// Sprites drawn by the device and triangles drawn by SDL stay in the order they were given.
TEST_F(SoftwareBlit, KeepsTheOrderOfSpritesAndTriangles) {
    const uint32_t red = 0xff0000ffu;
    const TextureId t = Device().CreateTexture(1, 1, &red);
    const Color blue{0, 0, 1, 1};
    const Vertex cover[3] = {{{0, 0}, blue, {}}, {{200, 0}, blue, {}}, {{0, 200}, blue, {}}};
    Device().BeginFrame(Color::Rgb(0x000000));
    Device().DrawTriangles({}, cover, 3, nullptr, 0);
    Device().DrawSprite(t, {0, 0, 1, 1}, {40, 40}, {40, 40}, 0, {1, 1, 1, 1});  // over the triangle
    Device().DrawSprite(t, {0, 0, 1, 1}, {120, 40}, {40, 40}, 0, {1, 1, 1, 1});
    Device().DrawTriangles({}, cover, 3, nullptr, 0);  // over both red squares
    Device().DrawSprite(t, {0, 0, 1, 1}, {40, 120}, {40, 40}, 0, {1, 1, 1, 1});
    Device().EndFrame();
    Read();
    EXPECT_TRUE(Near(Pixel(40, 40), 0x0000ffffu));
    EXPECT_TRUE(Near(Pixel(120, 30), 0x0000ffffu));
    EXPECT_TRUE(Near(Pixel(40, 120), red)) << "drawn after the last triangle";
    EXPECT_TRUE(Near(Pixel(300, 300), 0x000000ffu));
    Device().DestroyTexture(t);
}

// Four pixels a vector or two: the same pixels, on sprites of every width (each tail of a
// row), tinted or not, over a target of every colour.
TEST(SpriteBlitter, WideAndNarrowVectorsDrawTheSame) {
    if (!SpriteBlitter::WideVectorsAvailable()) GTEST_SKIP() << "this machine has the narrow vectors only";
    const std::vector<uint32_t> pattern = Pattern();
    std::vector<uint32_t> source = pattern;
    const PixelView from{source.data(), 24, 20, 24};
    uint32_t seed = 99;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    std::vector<uint32_t> narrowPixels(64 * 48), widePixels(64 * 48);
    for (uint32_t& p : narrowPixels) p = next();
    widePixels = narrowPixels;
    SpriteBlitter narrow, wide;
    narrow.UseWideVectors(false);
    wide.UseWideVectors(true);
    for (int i = 0; i < 200; ++i) {
        SpriteBlit blit;
        blit.source = {int(next() % 4), int(next() % 4), 13 + int(next() % 8), 9 + int(next() % 8)};
        blit.target = {int(next() % 60) - 10, int(next() % 50) - 10, 1 + int(next() % 40),
                       1 + int(next() % 30)};
        blit.mirrorX = next() % 2;
        if (i % 2) {
            blit.r = uint8_t(next());
            blit.a = uint8_t(next());
        }
        ASSERT_TRUE(narrow.Draw({narrowPixels.data(), 64, 48, 64}, {0, 0, 64, 48}, from, blit));
        ASSERT_TRUE(wide.Draw({widePixels.data(), 64, 48, 64}, {0, 0, 64, 48}, from, blit));
    }
    EXPECT_EQ(narrowPixels, widePixels);
    EXPECT_GT(wide.TakeBlendedPixels(), 20000) << "the sprites were drawn";
}

// A source rectangle's rows: the transparent ends, and runs of alike rows.
TEST(SpriteBlitter, DescribesTheRowsOfASourceRectangle) {
    constexpr uint32_t o = 0, w = 0xffffffffu, h = 0x80ffffffu;
    // A 5 x 5 image; the rectangle is its 4 x 4 lower right.
    const uint32_t pixels[25] = {w, w, w, w, w,  //
                                 w, o, h, w, o,  //
                                 w, o, h, w, o,  //
                                 o, o, o, o, o,  //
                                 w, w, o, o, h};
    const PixelView image{const_cast<uint32_t*>(pixels), 5, 5, 5};
    std::vector<SourceRow> rows;
    SpriteBlitter::DescribeRows(image, {1, 1, 4, 4}, rows);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].from, 1);
    EXPECT_EQ(rows[0].to, 3);
    EXPECT_EQ(rows[0].run, 0);
    EXPECT_EQ(rows[1].run, 0) << "the same pixels as the row above";
    EXPECT_EQ(rows[2].from, rows[2].to) << "wholly transparent";
    EXPECT_EQ(rows[2].run, 2);
    EXPECT_EQ(rows[3].from, 0);
    EXPECT_EQ(rows[3].to, 4);
    EXPECT_EQ(rows[3].run, 3);
    // The longest run of opaque pixels in each row.
    EXPECT_EQ(rows[0].solidFrom, 2);
    EXPECT_EQ(rows[0].solidTo, 3);
    EXPECT_EQ(rows[2].solidFrom, rows[2].solidTo);
    EXPECT_EQ(rows[3].solidFrom, 0);
    EXPECT_EQ(rows[3].solidTo, 1);
}

// A hole given a span a row leaves exactly those pixels, and the rest is the sprite drawn
// whole: scaled rows sampled around one row's hole are sampled again where the next needs.
TEST(SpriteBlitter, LeavesAHoleOfASpanARow) {
    constexpr int kSource = 16, kTarget = 40;
    std::vector<uint32_t> source(kSource * kSource);
    for (int y = 0; y < kSource; ++y)
        for (int x = 0; x < kSource; ++x)  // rows 6 to 9 alike, to be sampled once
            source[size_t(y * kSource + x)] = uint32_t(40 + 13 * x) << 24 |
                                              uint32_t(std::clamp(y, 6, 9) * 15) << 16 |
                                              uint32_t(x * 16) << 8 | 0x7fu;
    const PixelView image{source.data(), kSource, kSource, kSource};
    SpriteBlit blit;
    blit.source = {0, 0, kSource, kSource};
    blit.target = {3, 2, 29, 31};
    blit.r = 200;
    std::vector<PixelSpan> spans(12);
    for (int i = 0; i < 12; ++i)  // some empty, some wider than the sprite, the rest across it
        spans[size_t(i)] = i % 4 == 0   ? PixelSpan{}
                           : i % 4 == 1 ? PixelSpan{0, kTarget}
                                        : PixelSpan{5 + i, 9 + 2 * i};
    const std::vector<uint32_t> background(kTarget * kTarget, 0xff204060u);
    std::vector<uint32_t> whole = background, holed = background;
    SpriteBlitter blitter;
    blitter.Draw({whole.data(), kTarget, kTarget, kTarget}, {0, 0, kTarget, kTarget}, image, blit);
    blit.holeRows = spans.data();
    blit.holeRowsY = 10;
    blit.holeRowsCount = 12;
    blitter.Draw({holed.data(), kTarget, kTarget, kTarget}, {0, 0, kTarget, kTarget}, image, blit);
    int left = 0;
    for (int y = 0; y < kTarget; ++y)
        for (int x = 0; x < kTarget; ++x) {
            const bool inHole =
                y >= 10 && y < 22 && x >= spans[size_t(y - 10)].from && x < spans[size_t(y - 10)].to;
            const size_t i = size_t(y * kTarget + x);
            EXPECT_EQ(holed[i], inHole ? background[i] : whole[i]) << x << ", " << y;
            left += inHole && whole[i] != background[i];
        }
    EXPECT_GT(left, 100) << "the hole lies over the sprite";
}

// The blend's integer arithmetic on pixels worked out by hand (ARGB8888 words).
TEST(SpriteBlitter, BlendsAndSamplesAsWorkedOut) {
    uint32_t target[4 * 3];
    for (uint32_t& p : target) p = 0xb41e64c8u;  // a 180, r 30, g 100, b 200
    uint32_t source[2 * 2] = {0xff050580u, 0x00ffffffu, 0x80ff0000u, 0xffffffffu};
    const PixelView to{target, 4, 3, 4}, from{source, 2, 2, 2};
    SpriteBlitter blitter;
    SpriteBlit blit;
    blit.source = {0, 0, 1, 1};
    blit.target = {0, 0, 1, 1};
    blit.r = 250;
    blit.g = 128;
    blit.b = 3;
    blit.a = 200;
    ASSERT_TRUE(blitter.Draw(to, {0, 0, 4, 3}, from, blit));
    // Tinted: r 5 * 250 / 255 = 4, g 2, b 1, alpha 200; premultiplied r 3, g 1, b 0; over
    // the target's r 30 * 55 / 255 = 6 and so on, every division rounded down.
    EXPECT_EQ(target[0], 0xee09162bu);
    EXPECT_EQ(target[1], 0xb41e64c8u) << "outside the target rectangle";

    // The 2 x 2 source grown to 4 x 3 and mirrored left to right: columns 1 1 0 0, rows
    // 0 0 1; the transparent pixel leaves the target as it was.
    for (uint32_t& p : target) p = 0xff000000u;
    blit = {};
    blit.source = {0, 0, 2, 2};
    blit.target = {0, 0, 4, 3};
    blit.mirrorX = true;
    ASSERT_TRUE(blitter.Draw(to, {0, 0, 4, 3}, from, blit));
    EXPECT_EQ(target[0], 0xff000000u);
    EXPECT_EQ(target[3], 0xff050580u) << "opaque: copied as it is";
    EXPECT_EQ(target[8], 0xffffffffu);
    EXPECT_EQ(target[11], 0xff800000u) << "half red over black";
    EXPECT_EQ(blitter.TakeBlendedPixels(), 1 + 2 + 2 + 4) << "the transparent ends are not blended";

    // A clip keeps the samples where they were: only the right half drawn, the same pixels.
    for (uint32_t& p : target) p = 0xff000000u;
    ASSERT_TRUE(blitter.Draw(to, {2, 0, 2, 3}, from, blit));
    EXPECT_EQ(target[2], 0xff050580u);
    EXPECT_EQ(target[1], 0xff000000u);
    EXPECT_EQ(target[8], 0xff000000u);

    blit.source = {1, 1, 2, 1};
    EXPECT_FALSE(blitter.Draw(to, {0, 0, 4, 3}, from, blit)) << "a source beyond the image is refused";
}

}  // namespace
}  // namespace platform
