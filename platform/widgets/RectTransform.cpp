/*
 * Resolves a UI object's rectangle from its anchors, pivot and scale. PlacementOf climbs to the
 * canvas, then PlaceIn is applied on the way back down, each parent's placement feeding its
 * child's. The size, position and rectangle queries all go through it and compute afresh, so a
 * change to a parent shows in the next query.
 */
#include "platform/widgets/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/widgets/Canvas.h"

namespace platform {

Rect UiPlacement::CanvasRect() const {
    float w = size.x * scale.x, h = size.y * scale.y;
    float x = pivotPoint.x - pivot.x * w, y = pivotPoint.y - pivot.y * h;
    // A negative scale puts the corner on the far side: x = 100 with w = -40 becomes x = 60 with w
    // = 40.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return {x, y, w, h};
}

UiPlacement UiPlacement::OfCanvas(const Canvas& canvas) {
    UiPlacement p;
    p.size = canvas.Size();
    p.pivot = {0.5f, 0.5f};
    p.pivotPoint = p.size * 0.5f;
    p.scale = {1, 1};
    return p;
}

UiPlacement RectTransform::PlaceIn(const UiPlacement& parent) const {
    Vec3 local = transform().LocalScale();
    UiPlacement p;
    p.pivot = pivot;
    // The size stays unscaled; scale is applied only in CanvasRect. Anchors 0 to 1 in a parent
    // 1080 wide with sizeDelta -40 give 1040.
    p.size = {(anchorMax.x - anchorMin.x) * parent.size.x + sizeDelta.x,
              (anchorMax.y - anchorMin.y) * parent.size.y + sizeDelta.y};
    // The pivot's place in the parent's own units, measured from the parent's pivot.
    Vec2 anchorAt{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                  anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    // Anchored to the right edge (1) of a parent 1080 wide with pivot 0.5, and moved by -50, the
    // pivot lies 0.5 * 1080 - 50 = 490 from the parent's pivot. A parent scale of 2 makes that 980
    // canvas units.
    Vec2 inParent{(anchorAt.x - parent.pivot.x) * parent.size.x + anchoredPosition.x,
                  (anchorAt.y - parent.pivot.y) * parent.size.y + anchoredPosition.y};
    p.pivotPoint = {parent.pivotPoint.x + inParent.x * parent.scale.x,
                    parent.pivotPoint.y + inParent.y * parent.scale.y};
    p.scale = {parent.scale.x * local.x, parent.scale.y * local.y};
    return p;
}

// Recursive up the parent chain; UI trees are a dozen levels deep at most.
bool RectTransform::PlacementOf(const GameObject& object, UiPlacement& out, Canvas** canvasOut) {
    // Tested before the RectTransform, so a canvas object needs none, and a nested canvas ends the
    // climb as the root of its own tree.
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        out = UiPlacement::OfCanvas(*canvas);
        if (canvasOut) *canvasOut = canvas;
        return true;
    }
    const RectTransform* rt = object.GetComponent<RectTransform>();
    GameObject* parent = object.Parent();
    if (!rt || !parent) return false;
    UiPlacement parentPlacement;
    if (!PlacementOf(*parent, parentPlacement, canvasOut)) return false;
    out = rt->PlaceIn(parentPlacement);
    return true;
}

Canvas* RectTransform::GetCanvas() const {
    UiPlacement ignored;
    Canvas* canvas = nullptr;
    return PlacementOf(gameObject(), ignored, &canvas) ? canvas : nullptr;
}

bool RectTransform::ComputePlacement(UiPlacement& out) const {
    return PlacementOf(gameObject(), out, nullptr);
}

Rect RectTransform::CanvasRect() const {
    UiPlacement p;
    return ComputePlacement(p) ? p.CanvasRect() : Rect{};
}

Rect RectTransform::ScreenRect() const {
    UiPlacement p;
    Canvas* canvas = nullptr;
    if (!PlacementOf(gameObject(), p, &canvas)) return {};
    return canvas->CanvasToScreen(p.CanvasRect());
}

Vec2 RectTransform::Size() const {
    UiPlacement p;
    // Without a parent rectangle only sizeDelta is known, which is the exact size when the anchors
    // are equal.
    return ComputePlacement(p) ? p.size : sizeDelta;
}

Vec2 RectTransform::CanvasPosition() const {
    UiPlacement p;
    return ComputePlacement(p) ? p.pivotPoint : Vec2{};
}

void RectTransform::SetCanvasPosition(Vec2 canvasPoint) {
    UiPlacement now;
    if (!ComputePlacement(now)) return;
    // anchoredPosition moves the pivot by the parent's scale; undo it.
    Vec2 parentScale{1, 1};
    if (GameObject* parent = gameObject().Parent()) {
        UiPlacement pp;
        if (PlacementOf(*parent, pp, nullptr)) parentScale = pp.scale;
    }
    Vec2 d = canvasPoint - now.pivotPoint;
    // An axis the parent scales to zero is left alone: no anchoredPosition could move the pivot
    // there, and the division would fail.
    if (parentScale.x != 0) anchoredPosition.x += d.x / parentScale.x;
    if (parentScale.y != 0) anchoredPosition.y += d.y / parentScale.y;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Stretch(10, 0, 30, 0) gives a width delta of -40 and an x of -10. In a parent 1080 wide that
    // is 1040 units centred on 530, from 10 to 1050. The halved difference relies on the centred
    // pivot.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

}  // namespace platform
