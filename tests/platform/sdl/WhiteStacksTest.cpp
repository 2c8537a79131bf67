// White sprites drawn in stacks against the same sprites drawn one by one: the same
// picture to a step of rounding, with fewer pixels blended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/render/ImagePainter.h"
#include "platform/sdl/SpriteBlitter.h"
#include "platform/sdl/WhiteStacks.h"

namespace platform {
namespace {

constexpr int kSize = 64, kTarget = 200;

// The game's flash shapes side by side: a rounded square and a right triangle, white with
// soft edges, as ARGB words.
std::vector<uint32_t> Shapes() {
    Image image(2 * kSize, kSize);
    ImagePainter painter(image);
    painter.FillRoundedRect({2, 2, kSize - 4.0f, kSize - 4.0f}, 9, {1, 1, 1, 1});
    painter.FillRightTriangle({kSize + 2.0f, 2, kSize - 4.0f, kSize - 4.0f}, Corner::TopRight, {1, 1, 1, 1},
                              5);
    for (uint32_t& p : image.pixels) p = p >> 8 | p << 24;
    return image.pixels;
}

// A target whose every channel changes across it, dark to light, two pieces' colours and
// a background among them.
std::vector<uint32_t> Below() {
    std::vector<uint32_t> pixels(size_t(kTarget) * kTarget);
    for (int y = 0; y < kTarget; ++y)
        for (int x = 0; x < kTarget; ++x)
            pixels[size_t(y) * kTarget + size_t(x)] = 0xffu << 24 | uint32_t(x * 255 / kTarget) << 16 |
                                                      uint32_t(y * 255 / kTarget) << 8 |
                                                      uint32_t((x * y) % 256);
    return pixels;
}

struct Sprite {
    int shape;     // 0 the square, 1 the triangle
    float middle;  // x and y of its middle, in pixels
    int size;
    uint8_t alpha;
};

struct Case {
    const char* name;
    std::vector<Sprite> sprites;
};

TEST(WhiteStacks, DrawTheSameAsOneByOneWithFewerPixels) {
    // A flash's fade: held opaque, then growing toward 1.7 times and fading, faster and faster.
    std::vector<Sprite> fading;
    for (int i = 0; i < 14; ++i)
        fading.push_back({0, 100.5f, 60 + i * 3, uint8_t(i == 0 ? 255 : std::max(1, 230 - i * 17))});
    std::vector<Sprite> faint;  // only faint ones: no opaque one to round onto
    for (int i = 0; i < 12; ++i) faint.push_back({0, 100, 90 + i, uint8_t(1 + i % 4)});
    std::vector<Sprite> mixed;  // two shapes, middles a pixel or two apart, in draw order of no size
    for (int i = 0; i < 16; ++i)
        mixed.push_back(
            {i % 3 == 0 ? 1 : 0, 99.0f + float(i % 3), 100 - (i * 37) % 41, uint8_t(40 + (i * 53) % 216)});
    const Case cases[] = {{"fading", fading}, {"faint", faint}, {"mixed", mixed}};
    const std::vector<uint32_t> shapes = Shapes();
    const PixelView source{const_cast<uint32_t*>(shapes.data()), 2 * kSize, kSize, 2 * kSize};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> oneByOne = Below(), stacked = Below();
        const PixelView a{oneByOne.data(), kTarget, kTarget, kTarget},
            b{stacked.data(), kTarget, kTarget, kTarget};
        const PixelRect clip{0, 0, kTarget, kTarget};
        SpriteBlitter plain, stacking;
        WhiteStacks stacks;
        std::vector<SourceRow> rows[2];
        WhiteSource white[2];
        for (int s = 0; s < 2; ++s) {
            const PixelRect rect{s * kSize, 0, kSize, kSize};
            SpriteBlitter::DescribeRows(source, rect, rows[s]);
            white[s] = DescribeWhite(source, rect);
            ASSERT_TRUE(white[s].white);
            const int opaqueRows = int(std::count_if(rows[s].begin(), rows[s].end(), [](const SourceRow& r) {
                return r.solidTo - r.solidFrom > kSize / 4;
            }));
            ASSERT_GT(opaqueRows, kSize / 2) << "the shape has an opaque middle to share";
        }
        for (const Sprite& sprite : c.sprites) {
            SpriteBlit blit;
            blit.source = {sprite.shape * kSize, 0, kSize, kSize};
            const int corner = int(sprite.middle - sprite.size / 2.0f);
            blit.target = {corner, corner, sprite.size, sprite.size};
            blit.a = sprite.alpha;
            plain.Draw(a, clip, source, blit, rows[sprite.shape].data());
            stacks.Add(source, rows[sprite.shape].data(), blit, clip);
        }
        stacks.Flush(b, stacking);
        int most = 0;
        for (size_t i = 0; i < oneByOne.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(
                    most, std::abs(int((oneByOne[i] >> shift) & 0xff) - int((stacked[i] >> shift) & 0xff)));
        // Each blend rounds down, so the order sprites reach a pixel in can move it by a
        // step; over a dozen sprites on a pixel the steps add up to a few at most.
        EXPECT_LE(most, 3);
        EXPECT_LT(stacking.TakeBlendedPixels() * 10, plain.TakeBlendedPixels() * 6);
    }
}

TEST(WhiteStacks, TakesOnlyWhiteSources) {
    std::vector<uint32_t> pixels(16 * 16, 0xffffffffu);
    const PixelView source{pixels.data(), 16, 16, 16};
    EXPECT_TRUE(DescribeWhite(source, {0, 0, 16, 16}).white);
    pixels[5 * 16 + 7] = 0x00123456u;  // transparent: not shown, whatever its colour
    EXPECT_TRUE(DescribeWhite(source, {0, 0, 16, 16}).white);
    pixels[5 * 16 + 7] = 0x80ffeeffu;  // half seen, not white
    EXPECT_FALSE(DescribeWhite(source, {0, 0, 16, 16}).white);
}

}  // namespace
}  // namespace platform
