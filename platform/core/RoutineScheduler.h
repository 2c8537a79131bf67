#pragma once
// Runs the delayed routines of every behaviour: resumes each one when what it waits for
// has come, and ends the routines of behaviours that stop them or go away.
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

struct RoutineState {
    uint32_t id = 0;
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    RoutineState* parent = nullptr;
    RoutineState* child = nullptr;
    std::shared_ptr<RoutineStatus> status;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    std::function<bool()> condition;
    // The physics pass or frame in which the wait began: it is first checked in a later one.
    int64_t waitStamp = 0;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Current();

    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(uint32_t id);
    void StopAllOf(const Behaviour* owner);
    int CountOf(const Behaviour* owner) const;

    void ResumePhysicsStepWaiters();
    void ResumeFrameWaiters(double now);

    // Called by the waits while a routine suspends.
    void Suspend(Routine::Handle h, WaitKind kind, double wakeTime = 0, std::function<bool()> condition = {});
    // Starts a sub-routine; returns false when it finished at once and the parent goes on.
    bool StartChild(Routine::Handle parent, Routine::Handle child);

private:
    RoutineState* Launch(Behaviour* owner, Routine::Handle h, RoutineState* parent);
    void Resume(RoutineState* state);
    void Finish(RoutineState* state, RoutineStatus status);
    void Abort(RoutineState* state);
    void Collect();
    void ResumeWhere(bool (*ready)(const RoutineState&, double), double now, WaitKind stampKind,
                     int64_t stamp);

    std::vector<std::unique_ptr<RoutineState>> states_;
    uint32_t nextId_ = 1;
    int64_t physicsPasses_ = 0;
    int depth_ = 0;
    RoutineScheduler* previous_ = nullptr;
};

}  // namespace platform
