#pragma once
// Turns the pointer events of its object into plain events, so a scene builder can bind
// them to methods that take no arguments (the board's touch area, the aiming slider's
// press and release). Works on UI objects and on world touch areas alike.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/widgets/PointerHandlers.h"

namespace platform {

class PointerEvents : public BehaviourOf<PointerEvents>,
                      public PointerDownHandler,
                      public DragHandler,
                      public PointerUpHandler,
                      public PointerExitHandler,
                      public PointerClickHandler {
public:
    Event<> onPointerDown;
    Event<> onDrag;
    Event<> onPointerUp;
    Event<> onPointerExit;
    Event<> onPointerClick;

    void DeclareRefs(RefList& refs) override {
        refs(onPointerDown, onDrag, onPointerUp, onPointerExit, onPointerClick);
    }

    void OnPointerDown(const PointerEventData&) override { onPointerDown.Raise(); }
    void OnDrag(const PointerEventData&) override { onDrag.Raise(); }
    void OnPointerUp(const PointerEventData&) override { onPointerUp.Raise(); }
    void OnPointerExit(const PointerEventData&) override { onPointerExit.Raise(); }
    void OnPointerClick(const PointerEventData&) override { onPointerClick.Raise(); }
};

}  // namespace platform
