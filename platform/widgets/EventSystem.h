#pragma once
// Sends the frame's pointer to the UI and the world touch areas. One per engine: it adds
// itself to the engine's systems when made and takes itself out when destroyed (destroy
// it before the engine). Each frame, before the behaviours run, it reads the InputState
// and delivers the pointer events of PointerHandlers.h.
//
// A press goes to the topmost UI graphic under the pointer (UiRaycast.h); when there is
// none, to the most recent world touch area under it (converted by the main camera).
// From there each event goes to the nearest object up the chain (to the canvas) with an
// active handler for it, unless that object is inside a canvas group that is not
// interactable. The press then holds on to those handlers: drags and the release go to
// them wherever the pointer is.
#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"

namespace platform {

class Component;
class Engine;
class GameObject;
class InputState;

class EventSystem : public EngineSystem {
public:
    EventSystem(Engine& engine, const InputState& input);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the running engine, or null (logic-only runs have none).
    static EventSystem* Current();

    // Screen pixels a press must move before a drag handled elsewhere (a list scrolled
    // from one of its buttons) takes the press away from the element pressed.
    float dragThreshold = 10;

    // Whether a UI element that takes the pointer is under it now (world touch areas do
    // not count): the board must not aim through a button.
    bool IsPointerOverUI() const;
    // What the current press hit; null when nothing is pressed or it hit nothing.
    GameObject* PressedObject() const;

    void BeginFrame() override;

private:
    struct Press {
        bool active = false;
        bool dragging = false;
        bool inside = false;
        bool handedOver = false;  // a drag elsewhere took the press away
        Vec2 pressPosition;
        Vec2 lastPosition;
        Ref<GameObject> hit;
        Ref<Component> down, drag, up, exit, click;
    };

    void StartPress(Vec2 position);
    void MovePress(Vec2 position);
    void EndPress(Vec2 position, bool allowClick);

    Engine* engine_;
    const InputState& input_;
    EventSystem* previous_;
    Press press_;
};

}  // namespace platform
