#pragma once
// A behaviour is a component with game logic: the engine calls its hooks (see
// Lifecycle.h for when) and runs its delayed routines.
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {

class Collider;
struct Contact;

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy starts life fresh: not created, not started, no routines; it has the same
    // per-frame hooks.
    Behaviour(const Behaviour& other) : Component(other), frameHooks_(other.frameHooks_) {}
    ~Behaviour() override;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle) { handle.Stop(); }
    void StopAllRoutines();
    int RunningRoutineCount() const;

    bool IsCreated() const { return created_; }

    // The per-frame hooks a behaviour has: the engine calls OnFixedUpdate and OnUpdate only
    // on those that have them. AddComponent finds them from whether the class overrides
    // them; one that only sometimes needs its hook may switch it (from OnCreate on).
    enum FrameHook : unsigned char {
        kNoFrameHook = 0,
        kFixedUpdateHook = 1,
        kUpdateHook = 2,
        kAllFrameHooks = 3
    };
    unsigned char FrameHooks() const { return frameHooks_; }
    void SetFrameHooks(unsigned char hooks);

    // Engine side.
    template <class T>
    void TakeFrameHooksOf();  // AddComponent's, for the class it made
    void OnEnterWorld() override;
    void OnLeaveWorld() override;
    void OnRemoved() override;
    void RunStartIfNeeded();
    bool IsStarted() const { return started_; }

private:
    bool created_ = false;
    bool started_ = false;
    bool enableHookCalled_ = false;
    bool startQueued_ = false;
    unsigned char frameHooks_ = kAllFrameHooks;
    int listIndex_[3] = {-1, -1, -1};   // places in the engine's lists of enabled behaviours
    RoutineState* routines_ = nullptr;  // its routines, newest first (RoutineScheduler)
    friend class Engine;
    friend class RoutineScheduler;
};

// The per-frame hooks of a behaviour class: one that does not override a hook names the
// base's, whose type is a pointer to a member of Behaviour.
template <class T>
constexpr unsigned char FrameHooksOf() {
    using Hook = void (Behaviour::*)();
    constexpr bool fixed = !std::is_same_v<decltype(&T::OnFixedUpdate), Hook>;
    constexpr bool update = !std::is_same_v<decltype(&T::OnUpdate), Hook>;
    return (fixed ? Behaviour::kFixedUpdateHook : 0) | (update ? Behaviour::kUpdateHook : 0);
}

template <class T>
void Behaviour::TakeFrameHooksOf() {
    frameHooks_ = FrameHooksOf<T>();
}

// Implements Clone for a copyable behaviour type.
template <class T>
using BehaviourOf = ComponentOf<T, Behaviour>;

}  // namespace platform
