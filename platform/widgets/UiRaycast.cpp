/*
 * Finds the graphic that a screen point touches. RaycastUi tries the canvases from last to first,
 * and HitTree searches each tree with children before their parent and later siblings before
 * earlier ones. The first hit ends the search, so whatever comes later in those orders wins.
 */
#include "platform/widgets/UiRaycast.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectMask.h"
#include "platform/widgets/RectTransform.h"

namespace platform {
namespace {

struct Probe {
    Vec2 point;
    const Canvas* canvas;
};

bool Usable(const Component& c) {
    return c.IsActiveAndEnabled() && !c.IsDestroyPending();
}

// blocked is passed by value: a group that lets the pointer through affects its own object and
// everything below it, but not its siblings.
Graphic* HitTree(const GameObject& object, const UiPlacement& placement, const Probe& probe, bool blocked) {
    Rect screen = probe.canvas->CanvasToScreen(placement.CanvasRect());
    // Groups and masks are read before the children, since both decide what the subtree may
    // return.
    for (const auto& c : object.Components()) {
        if (!Usable(*c)) continue;
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && !group->blocksRaycasts)
            blocked = true;
        // Nothing below a mask can be hit outside it.
        if (dynamic_cast<const RectMask*>(c.get()) && !screen.Contains(probe.point)) return nullptr;
    }
    const auto& children = object.Children();
    for (size_t i = children.size(); i-- > 0;) {
        const GameObject& child = *children[i];
        if (!child.ActiveInHierarchy() || child.IsDestroyPending()) continue;
        if (child.GetComponent<Canvas>()) continue;  // a canvas of its own, tested on its own
        const RectTransform* rt = child.GetComponent<RectTransform>();
        // Without a RectTransform there is no placement to hand down, so the whole subtree is
        // skipped.
        if (!rt) continue;
        if (Graphic* hit = HitTree(child, rt->PlaceIn(placement), probe, blocked)) return hit;
    }
    // The object's own rectangle is tested only after its children, so a child sticking out of an
    // unmasked parent can still be hit.
    if (blocked || !screen.Contains(probe.point)) return nullptr;
    Graphic* graphic = object.GetComponent<Graphic>();
    // Returning null for a graphic that is no raycast target lets the search go on to what lies
    // behind it.
    return graphic && graphic->raycastTarget && Usable(*graphic) ? graphic : nullptr;
}

}  // namespace

Graphic* RaycastUi(Vec2 screenPixels) {
    const auto& canvases = Canvas::Sorted();
    for (size_t i = canvases.size(); i-- > 0;) {
        const Canvas& canvas = *canvases[i];
        const GameObject& root = canvas.gameObject();
        if (root.IsDestroyPending()) continue;
        Probe probe{screenPixels, &canvas};
        if (Graphic* hit = HitTree(root, UiPlacement::OfCanvas(canvas), probe, false)) return hit;
    }
    return nullptr;
}

}  // namespace platform
