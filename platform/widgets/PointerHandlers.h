#pragma once
// What the event system tells the objects under the pointer. A behaviour takes part by
// deriving from the handler interfaces it needs; the event system sends each event to the
// nearest object, from the one hit up to its canvas, that has an active handler for it.
//
// One press, in order:
//   OnPotentialDrag     on the press, to the drag handler, before anything else.
//   OnPointerDown       on the press.
//   OnBeginDrag, OnDrag… as soon as the pointer moves while held.
//   OnPointerExit       when the pointer leaves the pressed element while held.
//   OnPointerUp         on release, to the element pressed (wherever the pointer is now).
//   OnPointerClick      after OnPointerUp, when released over the element pressed.
//   OnEndDrag           last, if a drag began.
// A drag that goes to another object than the pressed one (a list scrolled from one of
// its buttons) takes the press over once it is longer than the event system's drag
// threshold: the element pressed gets its OnPointerUp then, and no click.
#include "platform/foundation/Math.h"

namespace platform {

class GameObject;

struct PointerEventData {
    Vec2 position;                  // screen pixels, now
    Vec2 pressPosition;             // screen pixels, where the press began
    Vec2 delta;                     // screen pixels moved since the previous event of this press
    GameObject* pressed = nullptr;  // what the press hit; only valid during the call
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    // On the press, to the object that would get the drag (a gliding list stops under
    // the finger), before anything moves.
    virtual void OnPotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

}  // namespace platform
