#pragma once
// A behaviour is a component with game logic: the engine calls its hooks (see
// Lifecycle.h for when) and runs its delayed routines.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {

class Collider;
struct Contact;

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy starts life fresh: not created, not started, no routines.
    Behaviour(const Behaviour& other) : Component(other) {}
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

    // Engine side.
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
    int listIndex_ = -1;                // place in the engine's list of enabled behaviours
    RoutineState* routines_ = nullptr;  // its routines, newest first (RoutineScheduler)
    friend class Engine;
    friend class RoutineScheduler;
};

// Implements Clone for a copyable behaviour type.
template <class T>
using BehaviourOf = ComponentOf<T, Behaviour>;

}  // namespace platform
