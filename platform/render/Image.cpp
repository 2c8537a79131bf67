/*
 * Converts colours between floats and packed pixels, and creates, copies and edge-bleeds images
 * stored as one vector, row after row. Both copying and bleeding first clip their rectangle to the
 * image, because the pixel access itself checks no bounds. Bleeding works in passes through a
 * scratch buffer, and each pass carries colour one pixel further into the transparent area.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {
uint8_t ToByte(float v) {
    // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128. Clamping first keeps the result
    // within 0 to 255.
    return uint8_t(Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

uint32_t PackRgba(Color c) {
    return PackRgba(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

Color UnpackRgba(uint32_t p) {
    return {PixelRed(p) / 255.0f, PixelGreen(p) / 255.0f, PixelBlue(p) / 255.0f, PixelAlpha(p) / 255.0f};
}

Image::Image(int w, int h, uint32_t fill) {
    // One bad dimension leaves both at 0 with no pixels, so width and height always match the
    // vector here.
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    pixels.assign(size_t(w) * size_t(h), fill);
}

void Image::Blit(const Image& src, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width, x + src.width), y1 = std::min(height, y + src.height);
    // Only the width needs this test, since the row loop does not run for an empty height. With x
    // = -3, x0 is 0 and copying starts at source column 3.
    if (x1 <= x0) return;
    for (int ty = y0; ty < y1; ++ty)
        std::copy_n(src.pixels.begin() + std::ptrdiff_t(ty - y) * src.width + (x0 - x), x1 - x0,
                    pixels.begin() + std::ptrdiff_t(ty) * width + x0);
}

void Image::BleedTransparentEdges(int passes) {
    BleedTransparentEdges(0, 0, width, height, passes);
}

void Image::BleedTransparentEdges(int rx, int ry, int rw, int rh, int passes) {
    if (Empty()) return;
    const int x0 = std::max(0, rx), y0 = std::max(0, ry);
    const int x1 = std::min(width, rx + rw), y1 = std::min(height, ry + rh);
    if (x1 <= x0 || y1 <= y0) return;
    // What one pass gives, by pixel of the rectangle; written back after the pass, so
    // every pass reads the colours of the one before.
    std::vector<uint32_t> found(size_t(x1 - x0) * size_t(y1 - y0));
    for (int pass = 0; pass < passes; ++pass) {
        bool changed = false;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                uint32_t& out = found[size_t(y - y0) * size_t(x1 - x0) + size_t(x - x0)];
                out = At(x, y);
                // The whole pixel is compared, not just its alpha: a transparent pixel that
                // already has a colour keeps it.
                if (At(x, y) != 0) continue;  // visible, or given a colour already
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const uint32_t p = At(nx, ny);
                        // A neighbour filled in an earlier pass counts by its colour.
                        if (PixelAlpha(p) == 0 && (p & 0xffffff00u) == 0) continue;
                        r += PixelRed(p);
                        g += PixelGreen(p);
                        b += PixelBlue(p);
                        ++n;
                    }
                }
                // With no coloured neighbour yet, out keeps the 0 copied above, and a later pass
                // may still reach the pixel.
                if (n == 0) continue;
                out = PackRgba(uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 0);
                changed = true;
            }
        }
        // A pass that filled nothing would only repeat itself, so the remaining ones are skipped.
        if (!changed) break;
        for (int y = y0; y < y1; ++y)
            std::copy_n(found.begin() + std::ptrdiff_t(y - y0) * (x1 - x0), x1 - x0,
                        pixels.begin() + std::ptrdiff_t(y) * width + x0);
    }
}

}  // namespace platform
