/*
 * Scrolls by measuring and nudging: the position is not stored but worked out afresh from the
 * content and viewport rectangles, and a move changes the content's anchoredPosition.y. Drags,
 * code and the glide all move through MoveTo, which clamps, and then ReportIfChanged, which raises
 * the event only for a new position. While a drag lasts, OnUpdate turns the content's movement
 * into a speed; after release it spends that speed as the glide.
 */
#include "platform/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/widgets/Canvas.h"

namespace platform {
namespace {

// Below this speed (canvas units per second) a gliding list stops.
constexpr float kStopSpeed = 1;
// How fast the measured drag speed follows the finger, per second.
constexpr float kVelocitySmoothing = 10;

}  // namespace

const RectTransform* ScrollRect::Viewport() const {
    if (const RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

// Canvas y points up, so a top edge is y + h. A viewport 400 high with its top at 900 and content
// 1000 high with its top at 1050 give offset 150 and maxOffset 600. If a rectangle is missing or
// not on a canvas, valid stays false and both offsets read 0.
ScrollRect::Measure ScrollRect::Measured() const {
    Measure m;
    const RectTransform* c = content.Get();
    const RectTransform* v = Viewport();
    if (!c || !v) return m;
    UiPlacement cp, vp, parent;
    if (!c->ComputePlacement(cp) || !v->ComputePlacement(vp)) return m;
    GameObject* contentParent = c->gameObject().Parent();
    if (!contentParent || !RectTransform::PlacementOf(*contentParent, parent)) return m;
    Rect cr = cp.CanvasRect(), vr = vp.CanvasRect();
    m.valid = true;
    m.offset = (cr.y + cr.h) - (vr.y + vr.h);
    m.maxOffset = std::max(0.0f, cr.h - vr.h);
    m.parentScale = parent.scale.y;
    return m;
}

// Moves by the difference from m.offset, so any anchors and pivot work, but m must be measured
// after the last move or that move is applied twice. anchoredPosition is in the parent's units:
// going from 150 to 200 under a parent scale of 2 adds 25.
bool ScrollRect::MoveTo(const Measure& m, float offset) {
    RectTransform* c = content.Get();
    if (!m.valid || !c || m.parentScale == 0) return false;
    offset = std::clamp(offset, 0.0f, m.maxOffset);
    float d = offset - m.offset;
    if (std::fabs(d) < 1e-4f) return false;
    c->anchoredPosition.y += d / m.parentScale;
    return true;
}

float ScrollRect::ScrollOffset() const {
    return Measured().offset;
}

float ScrollRect::MaxScrollOffset() const {
    return Measured().maxOffset;
}

float ScrollRect::VerticalNormalizedPosition() const {
    Measure m = Measured();
    // Content that fits the viewport counts as being at the top, which also avoids dividing by
    // zero.
    if (!m.valid || m.maxOffset <= 0) return 1;
    return Clamp01(1 - m.offset / m.maxOffset);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    Measure m = Measured();
    MoveTo(m, (1 - Clamp01(position)) * m.maxOffset);
    ReportIfChanged();
}

void ScrollRect::SetScrollOffset(float offset) {
    MoveTo(Measured(), offset);
    ReportIfChanged();
}

float ScrollRect::PointerCanvasY(Vec2 screen) const {
    const RectTransform* v = Viewport();
    Canvas* canvas = v ? v->GetCanvas() : nullptr;
    return canvas ? canvas->ScreenToCanvas(screen).y : 0;
}

void ScrollRect::OnPotentialDrag(const PointerEventData&) {
    velocity_ = 0;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    Measure m = Measured();
    if (!m.valid) return;
    dragging_ = true;
    velocity_ = 0;
    // From the press, so the content stays under the finger from the first touch.
    dragStartPointer_ = PointerCanvasY(e.pressPosition);
    dragStartOffset_ = m.offset;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    // Worked out from the drag's start, not by adding deltas: a finger that overshoots an end must
    // come back to where it passed it before the content moves again.
    MoveTo(Measured(), dragStartOffset_ + (PointerCanvasY(e.position) - dragStartPointer_));
    ReportIfChanged();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

// Starts from the current position, so enabling causes neither a false speed nor an event.
void ScrollRect::OnEnable() {
    dragging_ = false;
    velocity_ = 0;
    previousOffset_ = ScrollOffset();
    reported_ = VerticalNormalizedPosition();
}

// Unscaled time: lists scroll on while the game is paused.
void ScrollRect::OnUpdate() {
    float dt = Time::unscaledDeltaTime;
    Measure m = Measured();
    if (!m.valid) return;
    if (dragging_) {
        // Moves part of the way to this frame's speed: with dt 0.02 the weight is 0.2, so 0
        // towards 500 gives 100. A finger held still brings the speed back towards 0.
        if (dt > 0) velocity_ = Lerp(velocity_, (m.offset - previousOffset_) / dt, dt * kVelocitySmoothing);
    } else if (inertia && velocity_ != 0 && dt > 0) {
        float target = m.offset + velocity_ * dt;
        // The power makes the slowing independent of frame rate: two frames of half a second leave
        // the same speed as one of a second.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
        // Reaching an end stops the glide; it does not bounce.
        if (target <= 0 || target >= m.maxOffset) velocity_ = 0;
        MoveTo(m, target);
        m = Measured();
    } else if (!inertia) {
        velocity_ = 0;
    }
    // The content may have changed size, or been moved by code, past an end.
    if (m.offset < 0 || m.offset > m.maxOffset) {
        // Looks like no move, but MoveTo clamps first: offset 600 with a maxOffset of 400 moves
        // the content by -200.
        MoveTo(m, m.offset);
        m = Measured();
    }
    previousOffset_ = m.offset;
    ReportIfChanged();
}

void ScrollRect::ReportIfChanged() {
    float now = VerticalNormalizedPosition();
    if (now == reported_) return;
    // Stored before raising, so a handler that scrolls again is compared with this value.
    reported_ = now;
    onValueChanged.Raise({0, now});
}

void ScrollRect::DeclareRefs(RefList& refs) {
    refs(onValueChanged);
    refs(content);
    refs(viewport);
}

}  // namespace platform
