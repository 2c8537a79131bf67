#pragma once
// A vertical scroll view: the content rectangle moves up and down behind the viewport
// (its own rectangle unless another is set; give it a RectMask to clip). Dragging moves
// the content with the finger; released, it glides on and slows down by
// decelerationRate per second. It never goes past either end.
//
// The scroll offset is how far the content's top edge is above the viewport's top edge,
// 0 .. content height - viewport height. verticalNormalizedPosition is 1 at the top
// (offset 0) and 0 at the bottom. Content anchored to the viewport's top with pivot y 1
// has its anchoredPosition.y equal to the offset.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/widgets/PointerHandlers.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

class ScrollRect : public BehaviourOf<ScrollRect>, public DragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: the scroll view's own rectangle
    bool inertia = true;
    float decelerationRate = 0.135f;  // part of the speed left after one second

    // (0, verticalNormalizedPosition), on every change of the scroll position, whether by
    // the player, by inertia, by code or because the content changed size.
    Event<Vec2> onValueChanged;

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // Canvas units, as described above.
    float ScrollOffset() const;
    float MaxScrollOffset() const;
    void SetScrollOffset(float offset);
    // Canvas units per second; positive moves the content up.
    float Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0; }
    bool IsDragging() const { return dragging_; }

    void OnPotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnEnable() override;
    void OnUpdate() override;
    void DeclareRefs(RefList& refs) override;

private:
    struct Measure {
        bool valid = false;
        float offset = 0;     // canvas units
        float maxOffset = 0;  // canvas units, >= 0
        float parentScale = 1;
    };
    Measure Measured() const;
    const RectTransform* Viewport() const;
    // Moves the content to an offset in canvas units, clamped; false when it did not move.
    bool MoveTo(const Measure& m, float offset);
    void ReportIfChanged();
    float PointerCanvasY(Vec2 screen) const;

    float velocity_ = 0;
    bool dragging_ = false;
    float dragStartPointer_ = 0;
    float dragStartOffset_ = 0;
    float previousOffset_ = 0;
    float reported_ = -1;
};

}  // namespace platform
