/*
 * Computes point-to-shape distances by reducing each shape to something simpler: a centre, a
 * segment, a folded corner or a set of edges. The functions share no state.
 */
#include "platform/render/Sdf.h"

#include <algorithm>
#include <cmath>

namespace platform::sdf {

float Circle(Vec2 p, Vec2 center, float radius) {
    return (p - center).Length() - radius;
}

float RoundedBox(Vec2 p, Rect rect, float radius) {
    const Vec2 half{rect.w * 0.5f, rect.h * 0.5f};
    const Vec2 center{rect.x + half.x, rect.y + half.y};
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // Symmetry folds the point into one quadrant, measured from the corner circle's centre. A 20
    // by 10 box with radius 2 has that centre at (8, 3) from the middle.
    const float qx = std::fabs(p.x - center.x) - half.x + radius;
    const float qy = std::fabs(p.y - center.y) - half.y + radius;
    const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = ba.LengthSquared();
    // When a equals b, t stays 0 and the capsule becomes a circle, avoiding a division by zero.
    const float t = len2 > 0 ? std::clamp(Vec2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * t).Length() - halfWidth;
}

float Polygon(Vec2 p, std::span<const Vec2> v) {
    const size_t n = v.size();
    if (n < 3) return 1e9f;
    float best = (p - v[0]).LengthSquared();
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge is included.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const float len2 = e.LengthSquared();
        const float t = len2 > 0 ? std::clamp(Vec2::Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (w - e * t).LengthSquared());
        // Even-odd crossing test along +x.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

}  // namespace platform::sdf
