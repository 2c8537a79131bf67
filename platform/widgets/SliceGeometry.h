#pragma once
// The nine parts of a sliced image: where the borders of its sprite fall in the drawn
// rectangle and in the sprite's source pixels. Corners keep their size (scaled), edges
// stretch along their length, the centre both ways. Pure geometry, tested on its own.
#include <array>

#include "platform/foundation/Math.h"
#include "platform/render/SpriteAtlas.h"

namespace platform {

struct SliceGrid {
    // Four stops along each axis, left to right and top to bottom (screen y is down).
    std::array<float, 4> x{}, y{};        // in the drawn rectangle, whole screen pixels
    std::array<float, 4> u{}, v{};        // in the sprite's source, texture pixels
    static constexpr int kVertices = 16;  // the grid's corners, row by row
    static constexpr int kIndices = 54;   // nine quads, two triangles each
    // Triangle indices into the 16 grid points (row r, column c is r * 4 + c).
    static const std::array<int, kIndices>& Indices();
};

// `screen` is the rectangle drawn into; `scale` the screen pixels one painted pixel of
// the border takes. Borders wider than the rectangle shrink, keeping their proportion, so
// a small button keeps whole, even corners. Every stop in the drawn rectangle is rounded
// to a whole pixel, so the parts meet exactly.
SliceGrid BuildSliceGrid(Rect screen, Rect source, SliceBorders borders, float scale);

}  // namespace platform
