#include "platform/widgets/SliceGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

const std::array<int, SliceGrid::kIndices>& SliceGrid::Indices() {
    static const std::array<int, kIndices> indices = [] {
        std::array<int, kIndices> out{};
        int n = 0;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // a is the cell's top-left point. The centre cell has a = 5, b = 6, d = 9 and e =
                // 10, giving triangles 5, 6, 10 and 5, 10, 9.
                const int a = r * 4 + c, b = a + 1, d = a + 4, e = d + 1;
                for (int i : {a, b, e, a, e, d}) out[n++] = i;
            }
        }
        return out;
    }();
    return indices;
}

SliceGrid BuildSliceGrid(Rect screen, Rect source, SliceBorders borders, float scale) {
    SliceGrid grid;
    // One factor for both axes keeps the corners round when the rectangle is too small.
    float fit = 1;
    const float across = (borders.left + borders.right) * scale;
    const float down = (borders.top + borders.bottom) * scale;
    if (across > screen.w && across > 0) fit = std::min(fit, screen.w / across);
    if (down > screen.h && down > 0) fit = std::min(fit, screen.h / down);
    const float k = scale * fit;
    // Every stop on a whole pixel: parts that meet at a fraction of a pixel are each
    // blended there, and the two part-covered pixels show as a dark line through the image.
    const auto stops = [](float from, float length, float first, float last) {
        const float a = std::round(from), d = std::max(a, std::round(from + length));
        const float b = std::clamp(std::round(from + first), a, d);
        const float c = std::clamp(std::round(from + length - last), b, d);
        return std::array<float, 4>{a, b, c, d};
    };
    grid.x = stops(screen.x, screen.w, borders.left * k, borders.right * k);
    grid.y = stops(screen.y, screen.h, borders.top * k, borders.bottom * k);
    grid.u = {source.x, source.x + borders.left, source.x + source.w - borders.right, source.x + source.w};
    grid.v = {source.y, source.y + borders.top, source.y + source.h - borders.bottom, source.y + source.h};
    return grid;
}

}  // namespace platform
