#pragma once
// The triangles of a filled image, in the unit square of the image (0..1, y up): the
// same numbers serve as positions inside its rectangle and as texture coordinates inside
// its sprite. Pure geometry, so it is tested without a drawing device.
#include <array>

#include "platform/foundation/Math.h"
#include "platform/widgets/UiImage.h"

namespace platform {

struct FillMesh {
    // A full radial fill from an edge's middle crosses four corners: five triangles.
    static constexpr int kMaxPoints = 18;
    std::array<Vec2, kMaxPoints> points{};
    int count = 0;  // a multiple of 3: a triangle list
};

// amount is clamped to 0..1; the origin and direction follow UiImage's fill fields.
void BuildFill(FillMethod method, int origin, bool clockwise, float amount, FillMesh& out);

}  // namespace platform
