/*
 * Computes the stops that cut a sliced sprite into nine parts, on screen and in its source, and
 * the triangle list that joins their sixteen crossings, built once on first use.
 */
#include "platform/widgets/SliceGeometry.h"

#include <algorithm>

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
    // Borders of 20 and 20 at scale 1 in a width of 30 give fit 0.75, so each takes 15 and the
    // inner stops meet instead of crossing.
    const float k = scale * fit;
    grid.x = {screen.x, screen.x + borders.left * k, screen.x + screen.w - borders.right * k,
              screen.x + screen.w};
    grid.y = {screen.y, screen.y + borders.top * k, screen.y + screen.h - borders.bottom * k,
              screen.y + screen.h};
    grid.u = {source.x, source.x + borders.left, source.x + source.w - borders.right, source.x + source.w};
    grid.v = {source.y, source.y + borders.top, source.y + source.h - borders.bottom, source.y + source.h};
    return grid;
}

}  // namespace platform
