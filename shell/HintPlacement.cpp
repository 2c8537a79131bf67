/*
 * A hint is kept off the text and buttons that lie beneath it. TakenBelow walks the canvases
 * sorted before the hint's own and collects the screen rectangles in use; StandsClear tests an
 * item where it stands against that list, and PlaceClear moves one to the first height that is
 * free. All comparisons are made in screen coordinates.
 */
#include "shell/HintPlacement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectMask.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

using platform::Rect;

namespace HintPlacement {
namespace {

// Strict comparisons let rectangles touch: spans 0 to 10 and 10 to 20 do not overlap.
bool Overlap(Rect a, Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool CoversScreen(Rect r, Rect screen) {
    return r.x <= screen.x + 0.5f && r.y <= screen.y + 0.5f && r.x + r.w >= screen.x + screen.w - 0.5f &&
           r.y + r.h >= screen.y + screen.h - 0.5f;
}

// Parents come before children, and alpha is passed by value, so a group's fading reaches its
// descendants but not its siblings.
void Visit(const platform::GameObject& object, Rect screen, float alpha, std::vector<Rect>& out) {
    const auto* rect = object.GetComponent<platform::RectTransform>();
    if (!rect) return;
    if (const auto* group = object.GetComponent<platform::CanvasGroup>(); group && group->IsEnabled())
        alpha *= group->alpha;
    if (alpha <= 0.01f) return;
    const Rect r = rect->ScreenRect();
    // Opacity counts together with the groups above: 0.5 in a group at 0.5 gives 0.25, too faint
    // to clear the list.
    if (const auto* image = object.GetComponent<platform::UiImage>();
        image && image->IsEnabled() && image->raycastTarget && image->color.a * alpha > 0.3f &&
        CoversScreen(r, screen))
        out.clear();  // a backdrop: what was drawn before it is behind it
    if (r.w > 0 && r.h > 0) {
        const auto* text = object.GetComponent<platform::Text>();
        const auto* button = object.GetComponent<platform::Button>();
        if ((text && text->IsEnabled() && !text->text.empty()) || (button && button->IsEnabled()))
            out.push_back(r);
    }
    // A list scrolling under its mask (the level map) may fill the screen: a hint stands
    // over it wherever it must.
    if (object.GetComponent<platform::RectMask>()) return;
    // A child with a Canvas of its own is left to TakenBelow, which starts its walks from the
    // sorted canvases.
    for (const auto& child : object.Children())
        if (child->ActiveInHierarchy() && !child->GetComponent<platform::Canvas>())
            Visit(*child, screen, alpha, out);
}

}  // namespace

void TakenBelow(const platform::Canvas& hintCanvas, std::vector<Rect>& out) {
    const platform::Vec2 size = hintCanvas.Size();
    const Rect screen = hintCanvas.CanvasToScreen(Rect{0, 0, size.x, size.y});
    for (const platform::Canvas* canvas : platform::Canvas::Sorted()) {
        // Canvases from the hint's own onwards are not walked, so the hint never has to avoid
        // itself.
        if (canvas == &hintCanvas) break;
        if (!canvas->IsEnabled() || canvas->gameObject().IsDestroyPending()) continue;
        Visit(canvas->gameObject(), screen, 1, out);
    }
}

bool StandsClear(const platform::GameObject& item, const std::vector<Rect>& taken) {
    const auto* rect = item.GetComponent<platform::RectTransform>();
    if (!rect) return true;
    const Rect at = rect->ScreenRect();
    return std::none_of(taken.begin(), taken.end(), [&](const Rect& other) { return Overlap(at, other); });
}

void PlaceClear(platform::GameObject& item, const std::vector<float>& heights,
                const std::vector<Rect>& taken) {
    auto* rect = item.GetComponent<platform::RectTransform>();
    if (!rect || heights.empty()) return;
    // Heights are tried in order of preference. Each is written before the rectangle is read,
    // since ScreenRect has to reflect the new position.
    for (float height : heights) {
        rect->anchoredPosition.y = height;
        const Rect at = rect->ScreenRect();
        bool clear = true;
        for (const Rect& other : taken) clear = clear && !Overlap(at, other);
        if (clear) return;
    }
    // When no height is free the first one is used, overlap and all.
    rect->anchoredPosition.y = heights.front();
}

}  // namespace HintPlacement
