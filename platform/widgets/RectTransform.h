#pragma once
// The layout of a UI object inside its parent's rectangle. Every UI object carries one;
// the canvas object's own rectangle is always the whole screen.
//
// anchorMin/anchorMax pick a part of the parent's rectangle (0..1 on each axis). The
// object's size is that part's size plus sizeDelta, and its pivot (0..1 of its own size)
// sits at the same fraction of the anchored part, moved by anchoredPosition. Equal
// anchors make a fixed-size object; anchors (0, 0)-(1, 1) with sizeDelta 0 fill the parent.
//
// The object's Transform local scale scales its rectangle about the pivot, and its
// children with it, so scale tweens and animations work on UI too. The Transform's
// position and rotation are not used by UI: anchoredPosition is the UI's position, and
// a UI object is never turned.
#include "platform/core/Component.h"
#include "platform/foundation/Math.h"

namespace platform {

class Canvas;
class GameObject;

// Where a laid-out rectangle sits in canvas units: the pivot's canvas point, the
// accumulated scale, the unscaled size and the pivot fraction.
struct UiPlacement {
    Vec2 pivotPoint;
    Vec2 scale{1, 1};
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};

    // Lower-left corner and size in canvas units (a mirrored scale still gives w, h >= 0).
    Rect CanvasRect() const;
    // The whole canvas: the root of every placement.
    static UiPlacement OfCanvas(const Canvas& canvas);
};

class RectTransform : public ComponentOf<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition;

    // The placement of this rectangle inside a parent placement.
    UiPlacement PlaceIn(const UiPlacement& parent) const;

    // The placement of any object of a UI tree (the canvas object included). False when
    // the object is not laid out on a canvas; canvasOut, if given, receives the canvas.
    static bool PlacementOf(const GameObject& object, UiPlacement& out, Canvas** canvasOut = nullptr);

    // The canvas this object is laid out on: the nearest Canvas up the chain of objects
    // that all carry a RectTransform. Null when the chain is broken or has no canvas.
    Canvas* GetCanvas() const;
    // False (and nothing written) when the object is not on a canvas.
    bool ComputePlacement(UiPlacement& out) const;
    // Empty rectangles when the object is not on a canvas.
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    // The size of the rectangle in its own (unscaled) units.
    Vec2 Size() const;

    // Moves the object so its pivot lands on a canvas point (flying icons, markers).
    void SetCanvasPosition(Vec2 canvasPoint);
    Vec2 CanvasPosition() const;

    // Convenience for layout code.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, inset by the given margins (canvas units).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
};

}  // namespace platform
