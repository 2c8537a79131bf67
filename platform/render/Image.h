#pragma once
// An RGBA picture in memory: what the painter draws into and what becomes a texture.
// A pixel is one uint32_t 0xRRGGBBAA (red in the high byte), straight alpha, rows top to
// bottom.
#include <cstdint>
#include <vector>

#include "platform/foundation/Math.h"

namespace platform {

constexpr uint32_t PackRgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | uint32_t(a);
}
uint32_t PackRgba(Color c);
Color UnpackRgba(uint32_t pixel);
constexpr uint8_t PixelRed(uint32_t p) {
    return uint8_t(p >> 24);
}
constexpr uint8_t PixelGreen(uint32_t p) {
    return uint8_t(p >> 16);
}
constexpr uint8_t PixelBlue(uint32_t p) {
    return uint8_t(p >> 8);
}
constexpr uint8_t PixelAlpha(uint32_t p) {
    return uint8_t(p);
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    // Negative sizes give an empty image.
    Image(int w, int h, uint32_t fill = 0);

    bool Empty() const { return width <= 0 || height <= 0; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // Copies src with its top-left corner at (x, y); the parts outside are dropped.
    void Blit(const Image& src, int x, int y);
    // Gives fully transparent pixels the colour of their visible neighbours (alpha stays
    // 0). Filtered scaling mixes in the colour of transparent pixels too; without this the
    // edges of painted shapes turn dark when drawn larger or smaller than painted.
    void BleedTransparentEdges(int passes = 2);
    // The same, only for the pixels of one rectangle (clipped to the image); neighbours
    // outside it are still read. An atlas bleeds each sprite's padded rectangle this way
    // instead of its whole page, which is mostly empty.
    void BleedTransparentEdges(int x, int y, int w, int h, int passes = 2);
};

}  // namespace platform
