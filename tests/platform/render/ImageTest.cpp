#include <gtest/gtest.h>

#include "platform/render/Image.h"

namespace platform {
namespace {

TEST(Image, PacksRedIntoTheHighByte) {
    EXPECT_EQ(PackRgba(Color::Rgb(0xff8000)), 0xff8000ffu);
    EXPECT_EQ(PackRgba(Color{0, 0, 1, 0.5f}), 0x0000ff80u);
    const Color c = UnpackRgba(0x336699ccu);
    EXPECT_EQ(PackRgba(c), 0x336699ccu);
    EXPECT_EQ(PackRgba(Color{2, -1, 0.5f, 1}), 0xff0080ffu) << "out-of-range channels clamp";
}

TEST(Image, BlitDropsWhatFallsOutside) {
    Image dst(4, 3);
    Image src(3, 3, 0x11223344u);
    dst.Blit(src, 2, -1);  // only a 2 x 2 corner lands
    int painted = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) painted += dst.At(x, y) == 0x11223344u;
    EXPECT_EQ(painted, 4);
    EXPECT_EQ(dst.At(2, 0), 0x11223344u);
    EXPECT_EQ(dst.At(3, 1), 0x11223344u);
    EXPECT_EQ(dst.At(2, 2), 0u);
    dst.Blit(src, 10, 10);  // entirely outside: no effect, no crash
    dst.Blit(src, -10, 0);
}

TEST(Image, BleedColoursTransparentNeighboursOnly) {
    Image img(5, 1);
    img.At(2, 0) = PackRgba(200, 100, 50, 255);
    img.BleedTransparentEdges(1);
    EXPECT_EQ(img.At(2, 0), PackRgba(200, 100, 50, 255));
    EXPECT_EQ(img.At(1, 0), PackRgba(200, 100, 50, 0)) << "colour taken, alpha left at 0";
    EXPECT_EQ(img.At(3, 0), PackRgba(200, 100, 50, 0));
    EXPECT_EQ(img.At(0, 0), 0u) << "one pass reaches one pixel only";
    img.BleedTransparentEdges(1);
    EXPECT_EQ(PixelRed(img.At(0, 0)), 200);
    EXPECT_EQ(PixelAlpha(img.At(0, 0)), 0);
}

// A pass over a rectangle gives its pixels what a pass over the whole image gives them
// (neighbours outside it are read) and leaves everything outside it alone.
TEST(Image, BleedOfARectangleMatchesTheWholeImageThereAndTouchesNothingElse) {
    Image original(12, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            if ((x * 7 + y * 3) % 11 == 0)
                original.At(x, y) = PackRgba(uint8_t(20 * x), uint8_t(25 * y), 90, 255);
    Image whole = original, part = original;
    whole.BleedTransparentEdges(1);
    part.BleedTransparentEdges(3, 2, 5, 4, 1);
    int bled = 0;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 3 && x < 8 && y >= 2 && y < 6;
            ASSERT_EQ(part.At(x, y), inside ? whole.At(x, y) : original.At(x, y)) << x << "," << y;
            bled += inside && part.At(x, y) != original.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(bled, 0);
    // A rectangle partly or wholly outside the image is clipped, never a crash.
    part.BleedTransparentEdges(-5, -5, 8, 8);
    part.BleedTransparentEdges(40, 40, 3, 3);
}

TEST(Image, NegativeSizeGivesAnEmptyImage) {
    Image img(-3, 4);
    EXPECT_TRUE(img.Empty());
    EXPECT_TRUE(img.pixels.empty());
}

}  // namespace
}  // namespace platform
