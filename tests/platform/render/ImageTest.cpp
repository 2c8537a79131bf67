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

TEST(Image, NegativeSizeGivesAnEmptyImage) {
    Image img(-3, 4);
    EXPECT_TRUE(img.Empty());
    EXPECT_TRUE(img.pixels.empty());
}

}  // namespace
}  // namespace platform
