#include "platform/widgets/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

void AddTriangle(FillMesh& m, Vec2 a, Vec2 b, Vec2 c) {
    if (m.count + 3 > FillMesh::kMaxPoints) return;
    m.points[m.count++] = a;
    m.points[m.count++] = b;
    m.points[m.count++] = c;
}

void AddQuad(FillMesh& m, float x0, float y0, float x1, float y1) {
    AddTriangle(m, {x0, y0}, {x1, y0}, {x1, y1});
    AddTriangle(m, {x0, y0}, {x1, y1}, {x0, y1});
}

// Where the ray from the centre at this angle leaves the unit square. The fill sweeps
// by angle in the square's own space, so a quarter fill always reaches the next edge's
// middle, whatever the rectangle's shape on screen.
Vec2 EdgePoint(float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

void BuildRadial(int origin, bool clockwise, float amount, FillMesh& m) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float sign = clockwise ? -1.0f : 1.0f;  // y up: clockwise on screen turns the angle down
    float total = amount * 360;
    const Vec2 center{0.5f, 0.5f};
    // The sweep is cut at every corner so each triangle's outer side lies on one edge.
    float corner = std::fmod(sign * (45 - start), 90.0f);
    if (corner < 1e-3f) corner += 90;
    float from = 0;
    while (from < total) {
        float to = std::min(corner, total);
        AddTriangle(m, center, EdgePoint(start + sign * from), EdgePoint(start + sign * to));
        from = to;
        corner += 90;
    }
}

}  // namespace

void BuildFill(FillMethod method, int origin, bool clockwise, float amount, FillMesh& out) {
    out.count = 0;
    amount = Clamp01(amount);
    if (amount <= 0) return;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == 1)
                AddQuad(out, 1 - amount, 0, 1, 1);
            else
                AddQuad(out, 0, 0, amount, 1);
            break;
        case FillMethod::Vertical:
            if (origin == 1)
                AddQuad(out, 0, 1 - amount, 1, 1);
            else
                AddQuad(out, 0, 0, 1, amount);
            break;
        case FillMethod::Radial360:
            BuildRadial(origin, clockwise, amount, out);
            break;
    }
}

}  // namespace platform
