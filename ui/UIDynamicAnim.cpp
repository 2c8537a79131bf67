/*
 * Two independent things start in SetIndexInSightSmoothly: a one-shot timer in the shared
 * Scheduler, which runs the stored callback, and, if the line needs it, a tween that moves the
 * grid's content. A new request replaces both the callback and the timer, so an earlier callback
 * still pending is not called.
 */
#include "ui/UIDynamicAnim.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "ui/Scheduler.h"
#include "ui/UIDynamic.h"

void UIDynamicAnim::OnCreate() {
    Init();
}

void UIDynamicAnim::Init() {
    if (!UIDynamicComp) UIDynamicComp = gameObject().GetComponent<UIDynamic>();
}

void UIDynamicAnim::OnDisable() {
    // Switching off does not delete the object, so without this the timer would still fire. The
    // OnScheduler built here must name the same object and method as the one that was added.
    Scheduler::Instance().RemoveTimer(OnScheduler(this, &UIDynamicAnim::HandleCallback));
    tween_.Kill();
}

void UIDynamicAnim::HandleCallback() {
    if (_callback) _callback();
}

void UIDynamicAnim::SetIndexInSightSmoothly(int index, float duration, std::function<void()> callback) {
    _callback = std::move(callback);
    Scheduler& scheduler = Scheduler::Instance();
    // AddTimer keeps a matching pending timer, so without the removal a second request of equal
    // duration would call back at the first one's time. The timer is set before the early returns
    // below, so the callback comes even when nothing scrolls.
    scheduler.RemoveTimer(OnScheduler(this, &UIDynamicAnim::HandleCallback));
    scheduler.AddTimer(duration, false, OnScheduler(this, &UIDynamicAnim::HandleCallback));

    UIDynamic* grid = UIDynamicComp.Get();
    if (!grid || !grid->scrollRect || !grid->scrollRectTrans()) return;
    const bool vertical = grid->arrangement == UIDynamic::Arrangement::Vertical;
    const int line = grid->GetCurScrollPerLineIndex();
    const int a = index / std::max(1, grid->maxPerLine);
    const float b = vertical ? grid->cellHeight + grid->hegithSpace : grid->cellWidth + grid->widthSpace;
    const platform::Vec2 view = grid->scrollRectTrans()->Size();
    const float c = vertical ? view.y : view.x;
    if (b <= 0) return;
    // The first visible line counts as above because it may be partly cut off; it is then aligned
    // to the view's start.
    const bool above = a <= line;
    const bool within = line + static_cast<int>(std::floor(c / b)) >= a;
    if (!above && within) return;

    tween_.Kill();
    platform::Ref<UIDynamic> target(grid);
    auto alive = [target] { return static_cast<bool>(target); };
    if (vertical) {
        const float range = grid->MaxAnchorPos();
        if (range <= 0) return;  // everything is in view already
        const float to =
            above ? 1 - b * static_cast<float>(a) / range : 1 - (b * static_cast<float>(a + 1) - c) / range;
        tween_ = platform::Tweens()
                     .To(grid->scrollRect->VerticalNormalizedPosition(), to, duration,
                         [target](float v) {
                             if (UIDynamic* g = target.Get(); g && g->scrollRect)
                                 g->scrollRect->SetVerticalNormalizedPosition(v);
                         })
                     .SetOwner(alive);
        return;
    }
    // Horizontal: the content's x runs from 0 (first column at the left) to MaxAnchorPos.
    const float to = above ? -b * static_cast<float>(a) : -(b * static_cast<float>(a + 1) - c);
    const float clamped = std::clamp(to, grid->MaxAnchorPos(), 0.0f);
    tween_ = platform::Tweens()
                 .To(grid->content->anchoredPosition.x, clamped, duration,
                     [target](float x) {
                         if (UIDynamic* g = target.Get(); g && g->content) {
                             g->content->anchoredPosition.x = x;
                             g->OnContentMoved();
                         }
                     })
                 .SetOwner(alive);
}
