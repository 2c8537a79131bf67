/*
 * Runs a behaviour's hooks in order and keeps the engine's lists in step. Entering the world
 * creates it once, registers it, enables it and queues its start; leaving unregisters it, disables
 * it and stops its routines. Flags record what has run, so entering again repeats OnEnable but not
 * OnCreate or OnStart.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"

namespace platform {

Behaviour::~Behaviour() {
    if (Engine::Exists()) {
        Engine::Current().Unregister(this);
        Engine::Current().Routines().StopAllOf(this);
    }
}

void Behaviour::OnEnterWorld() {
    if (!created_) {
        created_ = true;
        OnCreate();
        if (!IsActiveAndEnabled()) return;  // OnCreate switched it off again
    }
    Engine::Current().Register(this);
    enableHookCalled_ = true;
    OnEnable();
    // Checked again because OnEnable may have switched it off.
    if (!started_ && IsActiveAndEnabled()) Engine::Current().QueueStart(this);
}

void Behaviour::OnLeaveWorld() {
    Engine::Current().Unregister(this);
    if (enableHookCalled_) {
        // Cleared before the call, so leaving again from within OnDisable does not call it twice.
        enableHookCalled_ = false;
        OnDisable();
    }
    // After OnDisable, so a routine it might start does not outlive the switch-off.
    Engine::Current().Routines().StopAllOf(this);
}

void Behaviour::OnRemoved() {
    if (created_) OnDestroy();
    Engine::Current().Routines().StopAllOf(this);
}

void Behaviour::RunStartIfNeeded() {
    // It may have been switched off since it was queued; started_ then stays false and the next
    // entry queues it again.
    if (started_ || !IsActiveAndEnabled()) return;
    started_ = true;
    OnStart();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Error("routine not started: " + gameObject().Name() + " is not active");
        return {};
    }
    return Engine::Current().Routines().Start(this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    Engine::Current().Routines().StopAllOf(this);
}

void Behaviour::SetFrameHooks(unsigned char hooks) {
    if (hooks == frameHooks_) return;
    frameHooks_ = hooks;
    if (Engine::Exists()) Engine::Current().OnHooksChanged(this);
}

int Behaviour::RunningRoutineCount() const {
    return Engine::Current().Routines().CountOf(this);
}

}  // namespace platform
