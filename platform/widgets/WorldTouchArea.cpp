/*
 * Keeps one list of areas in the order they entered the world and searches it from the newest
 * back. It holds plain pointers, so an area must leave the world before it is destroyed.
 */
#include "platform/widgets/WorldTouchArea.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace platform {
namespace {

std::vector<WorldTouchArea*>& ActiveList() {
    static std::vector<WorldTouchArea*> list;
    return list;
}

}  // namespace

Rect WorldTouchArea::WorldRect() const {
    Vec2 center = transform().Position().XY();
    Vec2 scale = transform().LossyScale();
    // A mirrored object, with a negative scale, still gets a positive size.
    float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
    return {center.x - w / 2, center.y - h / 2, w, h};
}

WorldTouchArea* WorldTouchArea::HitAt(Vec2 worldPoint) {
    const auto& list = ActiveList();
    // Testing before the decrement lets the unsigned index reach 0 without wrapping.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]->WorldRect().Contains(worldPoint)) return list[i];
    return nullptr;
}

void WorldTouchArea::OnEnterWorld() {
    if (registration_.listed) return;
    registration_.listed = true;
    ActiveList().push_back(this);
}

void WorldTouchArea::OnLeaveWorld() {
    if (!registration_.listed) return;
    registration_.listed = false;
    std::erase(ActiveList(), this);
}

}  // namespace platform
