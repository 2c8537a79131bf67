#pragma once
// Runs the delayed routines of every behaviour: resumes each one when what it waits for
// has come, and ends the routines of behaviours that stop them or go away.
//
// Bookkeeping is constant per routine: each behaviour keeps a list of its own routines
// (stopping them all walks only that list), a handle reaches its routine directly, and
// ended routines are collected once per pass (their frames destroyed, in start order
// kept). States, tickets and frames are recycled, so a warm frame allocates nothing.
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

struct RoutineState {
    uint32_t id = 0;
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    RoutineState* ownerPrev = nullptr;  // the owner's list of its routines
    RoutineState* ownerNext = nullptr;
    RoutineState* parent = nullptr;
    RoutineState* child = nullptr;
    RoutineTicket* ticket = nullptr;
    RoutineStatus status = RoutineStatus::Running;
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
    void Stop(RoutineState* state);
    void StopAllOf(const Behaviour* owner);
    // The owner's running routines. Compares the pointer only, never reads through it, so
    // it is safe to ask about a behaviour that is already gone (the answer is then 0).
    int CountOf(const Behaviour* owner) const;

    void ResumePhysicsStepWaiters();
    void ResumeFrameWaiters(double now);

    // Called by the waits while a routine suspends.
    void Suspend(Routine::Handle h, WaitKind kind, double wakeTime = 0, std::function<bool()> condition = {});
    // Starts a sub-routine; returns false when it finished at once and the parent goes on.
    bool StartChild(Routine::Handle parent, Routine::Handle child);
    // A routine that ended by an exception.
    void MarkAborted(RoutineState* state);

private:
    RoutineState* Launch(Behaviour* owner, Routine::Handle h, RoutineState* parent);
    void Resume(RoutineState* state);
    void Finish(RoutineState* state, RoutineStatus status);
    void Abort(RoutineState* state);
    void SetStatus(RoutineState* state, RoutineStatus status);
    void DestroyEndedFrames();
    void Link(RoutineState* state, Behaviour* owner);
    static void Unlink(RoutineState* state);
    void Collect();
    void ResumeWhere(bool (*ready)(const RoutineState&, double), double now, WaitKind stampKind,
                     int64_t stamp);

    std::vector<RoutineState*> states_;  // in start order
    std::vector<std::unique_ptr<RoutineState>> storage_;
    std::vector<RoutineState*> free_;
    std::vector<RoutineState*> endedFrames_;  // ended, frame not destroyed yet
    int ended_ = 0;                           // states_ entries no longer running
    uint32_t nextId_ = 1;
    int64_t physicsPasses_ = 0;
    int depth_ = 0;
    RoutineScheduler* previous_ = nullptr;
};

}  // namespace platform
