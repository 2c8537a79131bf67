#pragma once
// Signed distances, in pixels, from a point to simple shapes: negative inside, positive
// outside, zero on the edge. The painter turns them into anti-aliased coverage, and
// shapes combine with min (union) and max (intersection, cut-outs with a negated distance).
#include <span>

#include "platform/foundation/Math.h"

namespace platform::sdf {

float Circle(Vec2 p, Vec2 center, float radius);
// A rectangle with corners rounded by radius (clamped to half the shorter side).
float RoundedBox(Vec2 p, Rect rect, float radius);
// A thick segment with round caps: every point within halfWidth of the segment a-b.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
// Any simple polygon, convex or not, in either winding.
float Polygon(Vec2 p, std::span<const Vec2> points);

}  // namespace platform::sdf
