// The icons of ImagePainter: each one a union of simple distances, painted in one pass so
// that overlapping parts do not blend twice.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/ImagePainter.h"
#include "platform/render/Sdf.h"

namespace platform {

namespace {

// The largest square centred in box, as (centre, side).
struct Square {
    Vec2 center;
    float side;
};
Square Fit(Rect box) {
    return {{box.x + box.w * 0.5f, box.y + box.h * 0.5f}, std::min(box.w, box.h)};
}

// Maps a point given for an icon pointing right, in units of the square's side around
// its centre, to the requested direction.
Vec2 Orient(Square s, Direction d, float u, float v) {
    switch (d) {
        case Direction::Right:
            break;
        case Direction::Left:
            u = -u;
            break;
        case Direction::Down:
            std::swap(u, v);
            break;
        case Direction::Up:
            std::swap(u, v);
            v = -v;
            break;
    }
    return {s.center.x + u * s.side, s.center.y + v * s.side};
}

}  // namespace

void ImagePainter::DrawCross(Rect box, float thickness, Color color) {
    const float h = thickness * 0.5f;
    // Keep the round ends inside the box.
    const Vec2 a{box.x + h, box.y + h}, b{box.x + box.w - h, box.y + box.h - h};
    const Vec2 c{box.x + box.w - h, box.y + h}, d{box.x + h, box.y + box.h - h};
    Paint(
        box, [&](Vec2 p) { return std::min(sdf::Capsule(p, a, b, h), sdf::Capsule(p, c, d, h)); }, color);
}

void ImagePainter::DrawArrow(Rect box, Direction direction, Color color) {
    const Square s = Fit(box);
    const float shaftHalf = s.side * 0.09f;
    const Vec2 tail = Orient(s, direction, -0.38f, 0), neck = Orient(s, direction, 0.02f, 0);
    const std::array<Vec2, 3> head = {Orient(s, direction, 0.48f, 0), Orient(s, direction, -0.02f, -0.4f),
                                      Orient(s, direction, -0.02f, 0.4f)};
    Paint(
        box, [&](Vec2 p) { return std::min(sdf::Capsule(p, tail, neck, shaftHalf), sdf::Polygon(p, head)); },
        color);
}

void ImagePainter::DrawPlay(Rect box, Color color) {
    const Square s = Fit(box);
    // Pulled left of centre a little so that it looks centred (its mass sits left).
    const std::array<Vec2, 3> v = {Orient(s, Direction::Right, 0.42f, 0),
                                   Orient(s, Direction::Right, -0.33f, -0.45f),
                                   Orient(s, Direction::Right, -0.33f, 0.45f)};
    FillPolygon(v, color);
}

void ImagePainter::DrawPause(Rect box, Color color) {
    const Square s = Fit(box);
    const float barW = s.side * 0.28f, gap = s.side * 0.18f, barH = s.side * 0.9f;
    const Rect left{s.center.x - gap * 0.5f - barW, s.center.y - barH * 0.5f, barW, barH};
    const Rect right{s.center.x + gap * 0.5f, s.center.y - barH * 0.5f, barW, barH};
    const float r = barW * 0.25f;
    Paint(
        box, [&](Vec2 p) { return std::min(sdf::RoundedBox(p, left, r), sdf::RoundedBox(p, right, r)); },
        color);
}

void ImagePainter::DrawLock(Rect box, Color color) {
    const Square s = Fit(box);
    const float side = s.side;
    const float left = s.center.x - side * 0.5f, top = s.center.y - side * 0.5f;
    const Rect body{left + side * 0.1f, top + side * 0.45f, side * 0.8f, side * 0.53f};
    const Vec2 arch{s.center.x, top + side * 0.3f};  // centre of the shackle's half circle
    const float archR = side * 0.24f, archHalf = side * 0.06f;
    const Vec2 hole{s.center.x, body.y + body.h * 0.42f};
    const float holeR = side * 0.07f;
    Paint(
        box,
        [&](Vec2 p) {
            float shackle;
            if (p.y < arch.y) {
                shackle = std::fabs(sdf::Circle(p, arch, archR)) - archHalf;
            } else {
                const Vec2 lBottom{arch.x - archR, body.y + 1}, rBottom{arch.x + archR, body.y + 1};
                shackle = std::min(sdf::Capsule(p, {arch.x - archR, arch.y}, lBottom, archHalf),
                                   sdf::Capsule(p, {arch.x + archR, arch.y}, rBottom, archHalf));
            }
            const float keyhole =
                std::min(sdf::Circle(p, hole, holeR),
                         sdf::Capsule(p, hole, {hole.x, hole.y + side * 0.14f}, holeR * 0.5f));
            const float solid = std::max(sdf::RoundedBox(p, body, side * 0.08f), -keyhole);
            return std::min(solid, shackle);
        },
        color);
}

void ImagePainter::DrawBombMark(Rect box, Color body, Color spark) {
    const Square s = Fit(box);
    const float side = s.side;
    const Vec2 c{s.center.x - side * 0.06f, s.center.y + side * 0.08f};
    const float r = side * 0.36f;
    const Vec2 fuseStart = c + Vec2{r * 0.6f, -r * 0.6f};
    const Vec2 fuseEnd = c + Vec2{r * 0.98f, -r * 1.02f};
    Paint(
        box,
        [&](Vec2 p) {
            return std::min(sdf::Circle(p, c, r), sdf::Capsule(p, fuseStart, fuseEnd, side * 0.05f));
        },
        body);
    // The spark sits where the fuse ends; keep it inside the box.
    const Vec2 sparkAt = fuseEnd + Vec2{side * 0.07f, -side * 0.07f};
    const float sparkR = std::min({side * 0.13f, box.x + box.w - sparkAt.x, sparkAt.y - box.y});
    FillStar(sparkAt, sparkR, sparkR * 0.45f, spark);
}

}  // namespace platform
