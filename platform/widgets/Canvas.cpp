/*
 * Converts between screen pixels and canvas units and keeps the list of active canvases. The
 * conversions share one scale from ScaleFactor and flip y, so points and rectangles agree.
 * Entering the world adds a canvas to the list, leaving takes it out, and Sorted orders that same
 * list in place.
 */
#include "platform/widgets/Canvas.h"

#include <algorithm>

#include "platform/graphics/Screen.h"

namespace platform {
namespace {

std::vector<Canvas*>& ActiveList() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t gNextSequence = 1;

}  // namespace

// With the default reference, a 1080 x 2400 screen gives factors 1 and 1.25; the smaller wins, so
// Size is 1080 x 2400 units.
float Canvas::ScaleFactor() const {
    float sx = referenceResolution.x > 0 ? Screen::width / referenceResolution.x : 1;
    float sy = referenceResolution.y > 0 ? Screen::height / referenceResolution.y : 1;
    float s = std::min(sx, sy);
    return s > 0 ? s : 1;
}

Vec2 Canvas::Size() const {
    float s = ScaleFactor();
    return {Screen::width / s, Screen::height / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    float s = ScaleFactor();
    return {p.x * s, Screen::height - p.y * s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    float s = ScaleFactor();
    return {p.x / s, (Screen::height - p.y) / s};
}

Rect Canvas::CanvasToScreen(Rect r) const {
    float s = ScaleFactor();
    return {r.x * s, Screen::height - (r.y + r.h) * s, r.w * s, r.h * s};
}

const std::vector<Canvas*>& Canvas::Sorted() {
    auto& list = ActiveList();
    // Insertion order is kept by the sequence, so an unstable sort is enough.
    std::sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->registration_.sequence < b->registration_.sequence;
    });
    return list;
}

void Canvas::OnEnterWorld() {
    if (registration_.listed) return;
    // Kept after leaving the world, so a canvas that returns regains its place among equals. Zero
    // means never listed, hence the counter starts at 1.
    if (registration_.sequence == 0) registration_.sequence = gNextSequence++;
    registration_.listed = true;
    ActiveList().push_back(this);
}

void Canvas::OnLeaveWorld() {
    if (!registration_.listed) return;
    registration_.listed = false;
    std::erase(ActiveList(), this);
}

}  // namespace platform
