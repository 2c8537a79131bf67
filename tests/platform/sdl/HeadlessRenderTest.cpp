/*
 * Renders small scenes through a headless SDL video and checks the pixels that come back, covering
 * sprites, triangles, clips, texture refills and screenshots. Each test creates its textures
 * first, puts its draws between BeginFrame and EndFrame, then calls Read, which copies the
 * finished frame into the fixture for Pixel to look up. Colours are compared with Near, which
 * allows a small difference per channel, since blending and sampling round. Pixels are packed with
 * red in the top byte and alpha in the lowest. A sprite's position is its centre, so sample points
 * are worked out as centre plus or minus half the size.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "HeadlessVideo.h"
#include "platform/foundation/Log.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/SpriteAtlas.h"

namespace platform {
namespace {

using HeadlessRender = testing::HeadlessVideoTest;

// The same colour in two forms that have to change together: this one is compared with pixels read
// back, kClearColor is handed to BeginFrame.
constexpr uint32_t kClear = 0x202030ffu;
constexpr Color kClearColor = Color::Rgb(0x202030);
constexpr uint32_t kGreen = 0x4caf50ffu;

// A 64 x 64 rounded square, painted as the game's art is.
Image RoundedSquare(uint32_t rgba) {
    // The corners outside the radius stay transparent, which lets a test see the background
    // through them.
    Image img(64, 64);
    ImagePainter(img).FillRoundedRect({0, 0, 64, 64}, 14, UnpackRgba(rgba));
    return img;
}

// The sample points in the other tests are absolute, so they hold only at this target size.
TEST_F(HeadlessRender, DrawsAtTheTargetSize) {
    EXPECT_TRUE(video->Headless());
    EXPECT_EQ(video->Window(), nullptr);
    EXPECT_EQ(Device().Width(), 540);
    EXPECT_EQ(Device().Height(), 960);
}

// A refilled texture draws its new pixels, through the device's own blit and SDL's, and
// the transparent ends of its rows are those of the new pixels; so does a small copy of it
// drawn at half its size (the blit keeps such copies).
TEST_F(HeadlessRender, ARefilledTextureDrawsItsNewPixels) {
    // The two images are opaque in opposite halves: columns 0 to 15 in left, 16 to 31 in right.
    // Anything remembered from the old pixels therefore shows up both as missing green and as
    // green where the background should be.
    Image left(32, 8, 0), right(32, 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            left.pixels[size_t(y * 32 + x)] = kGreen;
            right.pixels[size_t(y * 32 + 16 + x)] = kGreen;
        }
    const TextureId t = Device().CreateTexture(32, 8, left.pixels.data());
    // The second pass begins with the texture still holding the right image, so the first update
    // in the loop also has to take effect. Drawing before the next refill matters too: it gives
    // the device the chance to keep something about the old pixels.
    for (bool blit : {true, false}) {
        video->Device().SetSoftwareBlit(blit);
        ASSERT_TRUE(Device().UpdateTexture(t, left.pixels.data()));
        Device().BeginFrame(kClearColor);
        Device().DrawSprite(t, {0, 0, 32, 8}, {100, 100}, {32, 8}, 0, {1, 1, 1, 1});
        // At 16 wide around x = 300 the copy covers 292 to 308, so x = 295 samples its left half
        // and x = 305 its right. The full-size sprite covers 84 to 116 and is sampled at 90 and
        // 110.
        Device().DrawSprite(t, {0, 0, 32, 8}, {300, 300}, {16, 4}, 0, {1, 1, 1, 1});
        Device().EndFrame();
        Read();
        EXPECT_TRUE(Near(Pixel(90, 100), kGreen)) << blit;
        EXPECT_TRUE(Near(Pixel(110, 100), kClear)) << blit;
        EXPECT_TRUE(Near(Pixel(295, 300), kGreen)) << blit;
        EXPECT_TRUE(Near(Pixel(305, 300), kClear)) << blit;
        ASSERT_TRUE(Device().UpdateTexture(t, right.pixels.data()));
        Device().BeginFrame(kClearColor);
        Device().DrawSprite(t, {0, 0, 32, 8}, {100, 100}, {32, 8}, 0, {1, 1, 1, 1});
        Device().DrawSprite(t, {0, 0, 32, 8}, {300, 300}, {16, 4}, 0, {1, 1, 1, 1});
        Device().EndFrame();
        Read();
        EXPECT_TRUE(Near(Pixel(90, 100), kClear)) << blit;
        EXPECT_TRUE(Near(Pixel(110, 100), kGreen)) << blit;
        EXPECT_TRUE(Near(Pixel(295, 300), kClear)) << blit;
        EXPECT_TRUE(Near(Pixel(305, 300), kGreen)) << blit;
    }
    video->Device().SetSoftwareBlit(true);
    Device().DestroyTexture(t);
    EXPECT_FALSE(Device().UpdateTexture(t, left.pixels.data())) << "a stale id";
}

TEST_F(HeadlessRender, PaintedRoundedSquareShowsItsColourWhereItWasDrawn) {
    SpriteAtlas atlas;
    atlas.Add("square", RoundedSquare(kGreen));
    ASSERT_TRUE(atlas.Build(Device()));
    const Sprite* s = atlas.Find("square");
    ASSERT_NE(s, nullptr);

    Device().BeginFrame(kClearColor);
    // 64 pixels drawn at 80 scale by 1.25, so the square covers 60 to 140 by 160 to 240 and its
    // corner radius becomes 17.5. The point (61, 161) lies within those bounds but outside the
    // corner's arc.
    Device().DrawSprite(s->texture, s->source, {100, 200}, {80, 80}, 0, {1, 1, 1, 1});
    Device().EndFrame();
    Read();
    EXPECT_TRUE(Near(Pixel(100, 200), kGreen));
    EXPECT_TRUE(Near(Pixel(62, 200), kGreen)) << "left edge, inside";
    EXPECT_TRUE(Near(Pixel(100, 245), kClear)) << "below the square";
    EXPECT_TRUE(Near(Pixel(61, 161), kClear)) << "the rounded-off corner";
    EXPECT_TRUE(Near(Pixel(400, 800), kClear));
    atlas.Release();
}

// The sprite batch draws what the one-by-one copies draw: tints, rotation, mirroring,
// source rectangles, the order of overlapping sprites and a change of texture between.
TEST_F(HeadlessRender, BatchedSpritesLookLikeSpritesDrawnOneByOne) {
    SpriteAtlas atlas;
    atlas.Add("square", RoundedSquare(kGreen));
    atlas.Add("blue", RoundedSquare(0x3d8bffffu));
    ASSERT_TRUE(atlas.Build(Device()));
    const Sprite* green = atlas.Find("square");
    const Sprite* blue = atlas.Find("blue");
    ASSERT_TRUE(green && blue);
    // A second texture: four coloured quarters, to see mirroring and turning.
    std::vector<uint32_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pixels[size_t(y * 32 + x)] =
                y < 16 ? (x < 16 ? 0xff0000ffu : 0x00ff00ffu) : (x < 16 ? 0x0000ffffu : 0xffffffffu);
    const TextureId quarters = Device().CreateTexture(32, 32, pixels.data());
    // Both paths run this same list, so a difference between the frames comes from the path and
    // not the scene.
    auto draw = [&] {
        Device().BeginFrame(kClearColor);
        Device().DrawSprite(green->texture, green->source, {100, 100}, {80, 80}, 0, {1, 1, 1, 1});
        Device().DrawSprite(blue->texture, blue->source, {130, 120}, {80, 80}, 30, {1, 0.5f, 0.5f, 0.8f});
        Device().DrawSprite(quarters, {0, 0, 32, 32}, {300, 300}, {-120, 120}, 0, {1, 1, 1, 1});
        // The negative height flips first, then the turn applies. Flipping puts red at the bottom
        // left, and a quarter turn clockwise carries it to the top left, while white goes from top
        // right to bottom right.
        Device().DrawSprite(quarters, {0, 0, 32, 32}, {300, 500}, {120, -120}, 90, {1, 1, 1, 1});
        Device().DrawSprite(green->texture, green->source, {420, 700}, {100, 60}, -45, {1, 1, 1, 0.5f});
        // An alpha of 0.001 is about a quarter of one step in 255, so the two paths must agree on
        // a sprite that all but vanishes.
        Device().DrawSprite(green->texture, green->source, {200, 800}, {80, 80}, 0, {1, 1, 1, 0.001f});
        Device().EndFrame();
        Read();
    };
    video->Device().SetBatching(false);
    draw();
    // A copy is needed because the next draw reads its pixels into the same frame member.
    const std::vector<uint32_t> single = frame;
    video->Device().SetBatching(true);
    draw();
    const std::vector<uint32_t> batched = frame;
    ASSERT_EQ(single.size(), batched.size());
    int off = 0;
    // Counts a pixel once, however many of its channels differ by more than 8. The limit below is
    // under 0.4 % of the 518400 pixels in a frame.
    for (size_t i = 0; i < single.size(); ++i) off += Near(single[i], batched[i], 8) ? 0 : 1;
    // Edges are sampled a pixel apart by the two paths; the shapes are the same.
    EXPECT_LT(off, 2000) << "pixels that differ, of " << single.size();
    frame = batched;
    EXPECT_TRUE(Near(Pixel(270, 270), 0x00ff00ffu)) << "mirrored left to right: green top left";
    EXPECT_TRUE(Near(Pixel(270, 470), 0xff0000ffu)) << "turned and mirrored: red top left";
    EXPECT_TRUE(Near(Pixel(330, 530), 0xffffffffu));
    EXPECT_TRUE(Near(Pixel(70, 70), kGreen));
    EXPECT_FALSE(Near(Pixel(150, 140), kGreen)) << "the tinted blue lies over the green";
    Device().DestroyTexture(quarters);
    atlas.Release();
}

TEST_F(HeadlessRender, TexturePixelsKeepTheirChannelOrder) {
    // Red, green and blue all differ here, so swapping any two of them changes the result.
    const uint32_t orange = 0xff8000ffu;
    const TextureId t = Device().CreateTexture(1, 1, &orange);
    ASSERT_TRUE(t.Valid());
    Device().BeginFrame(kClearColor);
    Device().DrawSprite(t, {0, 0, 1, 1}, {20, 20}, {20, 20}, 0, {1, 1, 1, 1});
    // Tint multiplies: half-transparent blue tint over the clear colour.
    Device().DrawSprite(t, {0, 0, 1, 1}, {60, 20}, {20, 20}, 0, {0, 0, 1, 0.5f});
    Device().EndFrame();
    Read();
    EXPECT_TRUE(Near(Pixel(20, 20), orange));
    // The tint leaves black at half alpha, which halves the background: 0x20 becomes 0x10 and 0x30
    // becomes 0x18.
    EXPECT_TRUE(Near(Pixel(60, 20), 0x101018ffu, 3)) << "tint (0,0,1) removes orange's red and green";
}

TEST_F(HeadlessRender, TrianglesDrawInVertexColoursAndWithTextures) {
    const Color red{1, 0, 0, 1};
    // The long side runs along x + y = 120, so (30, 30) is inside and (100, 100) is outside.
    const Vertex tri[3] = {{{10, 10}, red, {}}, {{110, 10}, red, {}}, {{10, 110}, red, {}}};
    const uint32_t half[2] = {0x0000ffffu, 0xffff00ffu};  // left blue, right yellow
    const TextureId t = Device().CreateTexture(2, 1, half);
    const Color white{1, 1, 1, 1};
    const Vertex quad[4] = {{{200, 10}, white, {0, 0}},
                            {{300, 10}, white, {1, 0}},
                            {{300, 60}, white, {1, 1}},
                            {{200, 60}, white, {0, 1}}};
    // Two triangles share the diagonal from corner 0 to corner 2. Texture coordinates run from 0
    // to 1 across the quad, so the colours meet at x = 250 and the samples at 210 and 290 stay
    // well away from the seam.
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    Device().BeginFrame(kClearColor);
    Device().DrawTriangles({}, tri, 3, nullptr, 0);
    Device().DrawTriangles(t, quad, 4, idx, 6);
    Device().EndFrame();
    Read();
    EXPECT_TRUE(Near(Pixel(30, 30), 0xff0000ffu));
    EXPECT_TRUE(Near(Pixel(100, 100), kClear)) << "beyond the hypotenuse";
    EXPECT_TRUE(Near(Pixel(210, 35), 0x0000ffffu, 8));
    EXPECT_TRUE(Near(Pixel(290, 35), 0xffff00ffu, 8));
}

TEST_F(HeadlessRender, TranslucentUntexturedTrianglesBlendWithWhatIsBeneath) {
    // A dark cover at 60 % over the clear colour (a cool-down mask, a hint band).
    const Color cover{0, 0, 0, 0.6f};
    const Vertex tri[3] = {{{10, 10}, cover, {}}, {{110, 10}, cover, {}}, {{10, 110}, cover, {}}};
    Device().BeginFrame(kClearColor);
    Device().DrawTriangles({}, tri, 3, nullptr, 0);
    Device().EndFrame();
    Read();
    // At 60 % black, 40 % of the background remains: 32 gives 12.8, or 0x0d, and 48 gives 19.2, or
    // 0x13.
    EXPECT_TRUE(Near(Pixel(30, 30), 0x0d0d13ffu, 3)) << std::hex << Pixel(30, 30);
}

TEST_F(HeadlessRender, ClipsNestAndUnwind) {
    const uint32_t white = 0xffffffffu;
    // Not a single pixel stretched: SDL's software renderer clips a stretched copy by
    // cutting its source in whole pixels, and a one-pixel source cut down is nothing.
    const Image plain(16, 16, white);
    const TextureId t = Device().CreateTexture(16, 16, plain.pixels.data());
    // Covers the whole 540 x 960 target, so wherever the background survives, a clip kept the
    // sprite out.
    const auto fill = [&] {
        Device().DrawSprite(t, {0, 0, 16, 16}, {270, 480}, {540, 960}, 0, {1, 1, 1, 1});
    };
    Device().BeginFrame(kClearColor);
    Device().PushClip({0, 0, 200, 200});
    Device().PushClip({100, 100, 300, 300});  // leaves 100..200 square
    fill();
    // The point (420, 420) lies inside this rectangle, so white there would mean that the clip
    // replaced the ones below it, or that an empty intersection was taken for no clip.
    Device().PushClip({400, 400, 50, 50});  // disjoint from the one below: nothing at all
    fill();
    // One pop for each of the three pushes; the second frame relies on the stack being empty
    // again.
    Device().PopClip();
    Device().PopClip();
    Device().PopClip();
    Device().EndFrame();
    Read();
    EXPECT_TRUE(Near(Pixel(150, 150), white));
    EXPECT_TRUE(Near(Pixel(50, 50), kClear)) << "outside the inner clip";
    EXPECT_TRUE(Near(Pixel(250, 150), kClear)) << "outside the outer clip";
    EXPECT_TRUE(Near(Pixel(420, 420), kClear)) << "an empty intersection draws nothing";

    Device().BeginFrame(kClearColor);
    fill();
    Device().EndFrame();
    Read();
    EXPECT_TRUE(Near(Pixel(420, 420), white)) << "no clip left over into the next frame";
}

TEST_F(HeadlessRender, RotatesClockwiseAndMirrorsOnNegativeSize) {
    const uint32_t halves[2] = {0xff0000ffu, 0x0000ffffu};  // red left, blue right
    const TextureId t = Device().CreateTexture(2, 1, halves);
    Device().BeginFrame(kClearColor);
    // The 100 x 20 bar turns about its centre and then covers 140 to 160 by 100 to 200. The point
    // (190, 150) would be covered only without the turn.
    Device().DrawSprite(t, {0, 0, 2, 1}, {150, 150}, {100, 20}, 90, {1, 1, 1, 1});
    Device().DrawSprite(t, {0, 0, 2, 1}, {400, 150}, {-100, 20}, 0, {1, 1, 1, 1});
    Device().EndFrame();
    Read();
    // Turned a quarter clockwise on screen, the left (red) end points up.
    EXPECT_TRUE(Near(Pixel(150, 110), 0xff0000ffu, 8));
    EXPECT_TRUE(Near(Pixel(150, 190), 0x0000ffffu, 8));
    EXPECT_TRUE(Near(Pixel(190, 150), kClear));
    // Mirrored: blue on the left.
    EXPECT_TRUE(Near(Pixel(360, 150), 0x0000ffffu, 8));
    EXPECT_TRUE(Near(Pixel(440, 150), 0xff0000ffu, 8));
}

TEST_F(HeadlessRender, StaleTextureDrawsNothing) {
    const uint32_t white = 0xffffffffu;
    const TextureId old = Device().CreateTexture(1, 1, &white);
    Device().DestroyTexture(old);
    const uint32_t red = 0xff0000ffu;
    // Creating a texture straight after the destroy invites the device to reuse the old one's
    // place. The ids must still differ, and red on screen would mean that the old id reached the
    // new texture.
    const TextureId reused = Device().CreateTexture(1, 1, &red);
    ASSERT_NE(old, reused);
    Device().BeginFrame(kClearColor);
    Device().DrawSprite(old, {0, 0, 1, 1}, {50, 50}, {40, 40}, 0, {1, 1, 1, 1});
    Device().EndFrame();
    Read();
    EXPECT_TRUE(Near(Pixel(50, 50), kClear));
}

TEST_F(HeadlessRender, ScreenshotIsAPngOfTheFrame) {
    // The temporary image lives until the end of this statement, so the device must have taken the
    // pixels by the time the call returns.
    const TextureId t = Device().CreateTexture(64, 64, RoundedSquare(kGreen).pixels.data());
    Device().BeginFrame(kClearColor);
    Device().DrawSprite(t, {0, 0, 64, 64}, {100, 200}, {64, 64}, 0, {1, 1, 1, 1});
    Device().EndFrame();
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("volley-shot-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(Device().SaveScreenshotPng(file.string()));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    // Removed before the checks, so a failed load leaves no file behind; the surface is already in
    // memory.
    std::filesystem::remove(file);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    // The loader picks the surface format from the file. Converting to this packed format makes
    // each 32-bit value read as red, green, blue, alpha from the top byte down, as Near expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    ASSERT_NE(rgba, nullptr);
    const auto at = [&](int x, int y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width times 4.
        return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                  y * rgba->pitch + x * 4);
    };
    EXPECT_TRUE(Near(at(100, 200), kGreen));
    EXPECT_TRUE(Near(at(300, 600), kClear));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST_F(HeadlessRender, ScreenshotIntoAMissingFolderFailsWithALogLine) {
    // Set up ahead of the failing saves so that it sees their log lines.
    LogCapture log;
    // A finished frame exists before saving, which leaves the path as the reason for the failure.
    Device().BeginFrame(kClearColor);
    Device().EndFrame();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "volley-no-such-folder" / "x" / "s.png";
    EXPECT_FALSE(Device().SaveScreenshotPng(file.string()));
    EXPECT_FALSE(Device().SaveScreenshotPng(""));
    // One error for each failed save, so the empty path has to be logged as well.
    EXPECT_EQ(log.ErrorCount(), 2);
}

}  // namespace
}  // namespace platform
