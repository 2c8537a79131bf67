#pragma once
// Draws anti-aliased shapes into an Image on the CPU. The art is painted from these at
// start-up and packed into textures, so every primitive stays general: a box, a colour,
// an outline. Coordinates are pixels with y down; pixel (x, y) covers [x, x+1) x [y, y+1).
// Everything is blended over what is already there; parts outside the image are dropped.
#include <cmath>
#include <span>

#include "platform/foundation/Math.h"
#include "platform/render/Image.h"

namespace platform {

// A band of colour just inside a shape's edge. Width 0: none.
struct Outline {
    float width = 0;
    Color color{0, 0, 0, 0};
};

// Where a right triangle has its right angle.
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
enum class Direction { Left, Right, Up, Down };

class ImagePainter {
public:
    explicit ImagePainter(Image& target) : image_(target) {}

    // Overwrites every pixel (no blending).
    void Clear(Color color);

    void FillRoundedRect(Rect rect, float cornerRadius, Color fill, Outline outline = {});
    // The triangle fills half of bounds: its right angle sits in `rightAngle`, its
    // hypotenuse joins the two corners next to it. cornerRadius rounds all three corners.
    void FillRightTriangle(Rect bounds, Corner rightAngle, Color fill, float cornerRadius = 0,
                           Outline outline = {});
    void FillCircle(Vec2 center, float radius, Color fill, Outline outline = {});
    // A ring whose outer edge is at outerRadius.
    void FillRing(Vec2 center, float outerRadius, float thickness, Color color);
    // A five-point star with one point straight up. A lit star is a filled one; an unlit
    // one is usually a transparent fill with an outline.
    void FillStar(Vec2 center, float outerRadius, float innerRadius, Color fill, Outline outline = {});
    void FillPolygon(std::span<const Vec2> points, Color fill, Outline outline = {});
    // A thick line with round ends.
    void DrawLine(Vec2 a, Vec2 b, float width, Color color);

    // Icons, each fitted into its box.
    void DrawCross(Rect box, float thickness, Color color);
    void DrawArrow(Rect box, Direction direction, Color color);
    void DrawPlay(Rect box, Color color);
    void DrawPause(Rect box, Color color);
    void DrawLock(Rect box, Color color);
    // A round bomb with a fuse and a spark.
    void DrawBombMark(Rect box, Color body, Color spark);

    // Blends `fill` (and the outline band) wherever the signed distance `distance(p)` is
    // below zero, with anti-aliased edges, visiting only the pixels of `bounds`. Every
    // primitive above is one of these.
    template <typename DistanceFn>
    void Paint(Rect bounds, DistanceFn&& distance, Color fill, Outline outline = {});

private:
    void Blend(int x, int y, float coverage, float innerCoverage, Color fill, Color border);

    Image& image_;
};

template <typename DistanceFn>
void ImagePainter::Paint(Rect bounds, DistanceFn&& distance, Color fill, Outline outline) {
    // One pixel of margin catches the half-covered pixels along the edge.
    int x0 = int(std::floor(bounds.x)) - 1, y0 = int(std::floor(bounds.y)) - 1;
    int x1 = int(std::ceil(bounds.x + bounds.w)) + 1, y1 = int(std::ceil(bounds.y + bounds.h)) + 1;
    x0 = x0 < 0 ? 0 : x0;
    y0 = y0 < 0 ? 0 : y0;
    x1 = x1 > image_.width ? image_.width : x1;
    y1 = y1 > image_.height ? image_.height : y1;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = distance(Vec2{x + 0.5f, y + 0.5f});
            const float coverage = Clamp01(0.5f - d);
            if (coverage <= 0) continue;
            const float inner = outline.width > 0 ? Clamp01(0.5f - (d + outline.width)) : 1.0f;
            Blend(x, y, coverage, inner, fill, outline.color);
        }
    }
}

}  // namespace platform
