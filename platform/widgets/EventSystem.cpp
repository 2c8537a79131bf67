/*
 * Turns the polled pointer state into handler calls, one press at a time. BeginFrame starts, moves
 * and ends the press; StartPress finds the handlers once and stores them as references, and the
 * later steps call those same handlers. Since a handler may disable or destroy others, each
 * reference is checked again through Live just before its call.
 */
#include "platform/widgets/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/input/InputState.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/PointerHandlers.h"
#include "platform/widgets/UiRaycast.h"
#include "platform/widgets/WorldTouchArea.h"

namespace platform {
namespace {

EventSystem* gCurrent = nullptr;

bool Usable(const Component* c) {
    return c && c->IsActiveAndEnabled() && !c->IsDestroyPending();
}

GameObject* HitAt(Vec2 screen) {
    if (Graphic* g = RaycastUi(screen)) return &g->gameObject();
    if (Camera* camera = Camera::Main()) {
        if (WorldTouchArea* area = WorldTouchArea::HitAt(camera->ScreenToWorld(screen)))
            return &area->gameObject();
    }
    return nullptr;
}

// The nearest component implementing H, from the object up to its canvas.
template <class H>
Component* NearestHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (dynamic_cast<H*>(c.get()) && Usable(c.get())) {
                // The nearest usable handler settles the search even when its group refuses input.
                // Going on upward would hand a disabled button's press to the object around it.
                return CanvasGroup::AllowsInput(*o) ? c.get() : nullptr;
            }
        }
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// The handler behind a stored reference, if it may still be called.
template <class H>
H* Live(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return Usable(c) ? dynamic_cast<H*>(c) : nullptr;
}

bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

EventSystem::EventSystem(Engine& engine, const InputState& input)
    : engine_(&engine), input_(input), previous_(gCurrent) {
    gCurrent = this;
    engine.AddSystem(this);
}

EventSystem::~EventSystem() {
    // The engine is touched only while it is still the current one; the stored pointer alone
    // cannot tell whether it has been destroyed.
    if (Engine::Exists() && &Engine::Current() == engine_) engine_->RemoveSystem(this);
    if (gCurrent == this) gCurrent = previous_;
}

EventSystem* EventSystem::Current() {
    return gCurrent;
}

bool EventSystem::IsPointerOverUI() const {
    return RaycastUi(input_.position) != nullptr;
}

GameObject* EventSystem::PressedObject() const {
    return press_.active ? press_.hit.Get() : nullptr;
}

void EventSystem::BeginFrame() {
    Vec2 p = input_.position;
    if (input_.down) {
        if (press_.active) EndPress(press_.lastPosition, false);  // its release was lost
        StartPress(p);
    } else if (press_.active && (input_.held || input_.up)) {
        MovePress(p);
    }
    // Tested separately from the press above, so a press and release within one frame still gives
    // a full press, click included.
    if (input_.up && press_.active) {
        EndPress(p, true);
    } else if (press_.active && !input_.held) {
        EndPress(press_.lastPosition, false);  // released while nobody was looking
    }
}

void EventSystem::StartPress(Vec2 position) {
    press_ = Press{};
    press_.active = true;
    press_.inside = true;
    press_.pressPosition = position;
    press_.lastPosition = position;
    GameObject* hit = HitAt(position);
    // A press on nothing stays active with empty references: PressedObject returns null and the
    // moves and release reach no handler.
    if (!hit) return;
    press_.hit = hit;
    press_.down = NearestHandler<PointerDownHandler>(hit);
    press_.drag = NearestHandler<DragHandler>(hit);
    press_.up = NearestHandler<PointerUpHandler>(hit);
    press_.exit = NearestHandler<PointerExitHandler>(hit);
    // All five handlers are chosen before the first call, so what OnPotentialDrag or OnPointerDown
    // changes cannot redirect this press.
    press_.click = NearestHandler<PointerClickHandler>(hit);

    PointerEventData e{position, position, {}, hit};
    if (auto* h = Live<DragHandler>(press_.drag)) h->OnPotentialDrag(e);
    if (auto* h = Live<PointerDownHandler>(press_.down)) h->OnPointerDown(e);
}

void EventSystem::MovePress(Vec2 position) {
    if (position == press_.lastPosition) return;
    PointerEventData e{position, press_.pressPosition, position - press_.lastPosition, press_.hit.Get()};
    // Updated after the event has taken its delta and before any handler runs; the next move
    // measures from here.
    press_.lastPosition = position;

    if (auto* h = Live<DragHandler>(press_.drag)) {
        if (!press_.dragging) {
            press_.dragging = true;
            h->OnBeginDrag(e);
        }
        // Looked up again because OnBeginDrag may have disabled or destroyed its own component.
        if ((h = Live<DragHandler>(press_.drag))) h->OnDrag(e);
    }

    // A drag taken by another object (the list around a button) ends the button's press.
    Component* dragger = press_.drag.Get();
    Component* pressed = press_.down ? press_.down.Get() : press_.click.Get();
    // The distance is taken straight from the press point, not along the path. With a threshold of
    // 10, a move from (100, 100) to (100, 110) changes nothing, while (100, 111) hands the press
    // over. The handedOver flag lets this happen once per press.
    if (!press_.handedOver && press_.dragging && dragger && pressed &&
        &dragger->gameObject() != &pressed->gameObject() &&
        (position - press_.pressPosition).Length() > dragThreshold) {
        press_.handedOver = true;
        if (auto* h = Live<PointerUpHandler>(press_.up); h && press_.up.Get() != dragger) h->OnPointerUp(e);
        // When the dragger is also the release handler it keeps the reference and gets its
        // OnPointerUp from EndPress. Otherwise the reference is cleared, so the release is not
        // sent twice.
        if (press_.up.Get() != dragger) press_.up = nullptr;
        press_.click = nullptr;
        press_.exit = nullptr;
    }

    if (Component* exitTarget = press_.exit.Get()) {
        // Only the topmost hit counts, so an unrelated element covering the target also puts the
        // pointer outside.
        bool inside = IsSelfOrAncestor(&exitTarget->gameObject(), HitAt(position));
        if (press_.inside && !inside) {
            if (auto* h = Live<PointerExitHandler>(press_.exit)) h->OnPointerExit(e);
        }
        // Remembering the state limits the exit event to the moment of crossing; coming back in
        // and leaving again raises it again.
        press_.inside = inside;
    }
}

void EventSystem::EndPress(Vec2 position, bool allowClick) {
    // Taken out first: a handler may start a new press (or destroy this system's targets).
    Press ended = press_;
    press_ = Press{};
    PointerEventData e{position, ended.pressPosition, position - ended.lastPosition, ended.hit.Get()};
    if (auto* h = Live<PointerUpHandler>(ended.up)) h->OnPointerUp(e);
    if (allowClick && ended.click) {
        // Released over the element pressed, or something inside it.
        if (NearestHandler<PointerClickHandler>(HitAt(position)) == ended.click.Get()) {
            if (auto* h = Live<PointerClickHandler>(ended.click)) h->OnPointerClick(e);
        }
    }
    if (ended.dragging) {
        if (auto* h = Live<DragHandler>(ended.drag)) h->OnEndDrag(e);
    }
}

}  // namespace platform
