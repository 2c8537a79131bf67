#include "platform/render/ImagePainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/Sdf.h"

namespace platform {

void ImagePainter::Clear(Color color) {
    std::fill(image_.pixels.begin(), image_.pixels.end(), PackRgba(color));
}

void ImagePainter::Blend(int x, int y, float coverage, float inner, Color fill, Color border) {
    // Mixing and blending in premultiplied form keeps a transparent fill from tinting
    // its outline.
    const float fa = fill.a * inner, ba = border.a * (1 - inner);
    const float sa = (fa + ba) * coverage;
    if (sa <= 0) return;
    const float sr = (fill.r * fa + border.r * ba) * coverage;
    const float sg = (fill.g * fa + border.g * ba) * coverage;
    const float sb = (fill.b * fa + border.b * ba) * coverage;

    uint32_t& pixel = image_.At(x, y);
    // Most painted pixels are fully covered or land on an empty pixel: those give the same
    // bytes as the full mix below (what it adds for them is exactly zero), without reading
    // the old colour back. Boot paints the whole atlas through here.
    if (sa == 1.0f) {
        pixel = PackRgba(Color{sr, sg, sb, 1.0f});
        return;
    }
    if (PixelAlpha(pixel) == 0) {
        pixel = PackRgba(Color{sr / sa, sg / sa, sb / sa, sa});
        return;
    }
    const Color dst = UnpackRgba(pixel);
    const float keep = 1 - sa;
    const float oa = sa + dst.a * keep;
    if (oa <= 0) {
        pixel = 0;
        return;
    }
    const Color out{(sr + dst.r * dst.a * keep) / oa, (sg + dst.g * dst.a * keep) / oa,
                    (sb + dst.b * dst.a * keep) / oa, oa};
    pixel = PackRgba(out);
}

void ImagePainter::FillRoundedRect(Rect rect, float cornerRadius, Color fill, Outline outline) {
    Paint(
        rect, [&](Vec2 p) { return sdf::RoundedBox(p, rect, cornerRadius); }, fill, outline);
}

void ImagePainter::FillRightTriangle(Rect b, Corner rightAngle, Color fill, float cornerRadius,
                                     Outline outline) {
    const Vec2 tl{b.x, b.y}, tr{b.x + b.w, b.y}, bl{b.x, b.y + b.h}, br{b.x + b.w, b.y + b.h};
    std::array<Vec2, 3> v;
    switch (rightAngle) {
        case Corner::TopLeft:
            v = {tl, tr, bl};
            break;
        case Corner::TopRight:
            v = {tr, br, tl};
            break;
        case Corner::BottomLeft:
            v = {bl, tl, br};
            break;
        case Corner::BottomRight:
            v = {br, bl, tr};
            break;
    }
    // Rounding: shrink the triangle towards its incentre by the radius, then grow the
    // distance back by it. Shrinking a triangle about its incentre moves every edge in
    // by the same amount, so the outer edges stay where they were.
    const float a = (v[1] - v[2]).Length(), c1 = (v[0] - v[2]).Length(), c2 = (v[0] - v[1]).Length();
    const float perimeter = a + c1 + c2;
    if (perimeter <= 0) return;
    const Vec2 incentre = (v[0] * a + v[1] * c1 + v[2] * c2) / perimeter;
    const float inradius = (b.w * b.h) / perimeter;  // area / half the perimeter
    const float r = std::clamp(cornerRadius, 0.0f, inradius * 0.95f);
    const float scale = inradius > 0 ? (inradius - r) / inradius : 1.0f;
    for (Vec2& p : v) p = incentre + (p - incentre) * scale;
    Paint(
        b, [&](Vec2 p) { return sdf::Polygon(p, v) - r; }, fill, outline);
}

void ImagePainter::FillCircle(Vec2 center, float radius, Color fill, Outline outline) {
    const Rect bounds{center.x - radius, center.y - radius, radius * 2, radius * 2};
    Paint(
        bounds, [&](Vec2 p) { return sdf::Circle(p, center, radius); }, fill, outline);
}

void ImagePainter::FillRing(Vec2 center, float outerRadius, float thickness, Color color) {
    const float mid = outerRadius - thickness * 0.5f;
    const Rect bounds{center.x - outerRadius, center.y - outerRadius, outerRadius * 2, outerRadius * 2};
    Paint(
        bounds, [&](Vec2 p) { return std::fabs(sdf::Circle(p, center, mid)) - thickness * 0.5f; }, color);
}

void ImagePainter::FillStar(Vec2 center, float outerRadius, float innerRadius, Color fill, Outline outline) {
    std::array<Vec2, 10> v;
    for (int i = 0; i < 10; ++i) {
        const float angle = (-90.0f + 36.0f * float(i)) * kDegToRad;  // -90: straight up, y down
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        v[size_t(i)] = {center.x + r * std::cos(angle), center.y + r * std::sin(angle)};
    }
    FillPolygon(v, fill, outline);
}

void ImagePainter::FillPolygon(std::span<const Vec2> points, Color fill, Outline outline) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (Vec2 p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    Paint(
        {minX, minY, maxX - minX, maxY - minY}, [&](Vec2 p) { return sdf::Polygon(p, points); }, fill,
        outline);
}

void ImagePainter::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
    const float h = width * 0.5f;
    const Rect bounds{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::fabs(a.x - b.x) + width,
                      std::fabs(a.y - b.y) + width};
    Paint(
        bounds, [&](Vec2 p) { return sdf::Capsule(p, a, b, h); }, color);
}

}  // namespace platform
