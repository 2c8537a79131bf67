#include "platform/core/RoutineScheduler.h"

#include "platform/core/Behaviour.h"
#include "platform/core/RoutineFrames.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {
RoutineScheduler* gCurrent = nullptr;
}

RoutineScheduler::RoutineScheduler() : previous_(gCurrent) {
    states_.reserve(256);
    endedFrames_.reserve(64);
    gCurrent = this;
}

RoutineScheduler::~RoutineScheduler() {
    for (RoutineState* s : states_) {
        if (s->handle) s->handle.destroy();
        s->ticket->status = RoutineStatus::Aborted;
        s->ticket->state = nullptr;
        s->ticket->Release();
        // A state still linked has a living owner: it must not keep a list of freed states.
        if (s->owner) s->owner->routines_ = nullptr;
    }
    gCurrent = previous_;
}

RoutineScheduler& RoutineScheduler::Current() {
    return *gCurrent;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineState* state = Launch(owner, h, nullptr);
    RoutineHandle handle(state->id, state->ticket);
    Resume(state);
    DestroyEndedFrames();
    return handle;
}

RoutineState* RoutineScheduler::Launch(Behaviour* owner, Routine::Handle h, RoutineState* parent) {
    RoutineState* state = nullptr;
    if (!free_.empty()) {
        state = free_.back();
        free_.pop_back();
        *state = RoutineState{};
    } else {
        storage_.push_back(std::make_unique<RoutineState>());
        state = storage_.back().get();
    }
    state->id = nextId_++;
    state->handle = h;
    state->parent = parent;
    state->ticket = RoutineTicket::Take();
    state->ticket->Hold();
    state->ticket->state = state;
    h.promise().state = state;
    Link(state, owner);
    states_.push_back(state);
    return state;
}

void RoutineScheduler::Link(RoutineState* state, Behaviour* owner) {
    state->owner = owner;
    if (!owner) return;
    state->ownerPrev = nullptr;
    state->ownerNext = owner->routines_;
    if (owner->routines_) owner->routines_->ownerPrev = state;
    owner->routines_ = state;
}

void RoutineScheduler::Unlink(RoutineState* state) {
    Behaviour* owner = state->owner;
    if (!owner) return;
    if (state->ownerPrev)
        state->ownerPrev->ownerNext = state->ownerNext;
    else
        owner->routines_ = state->ownerNext;
    if (state->ownerNext) state->ownerNext->ownerPrev = state->ownerPrev;
    state->owner = nullptr;
    state->ownerPrev = state->ownerNext = nullptr;
}

void RoutineScheduler::SetStatus(RoutineState* state, RoutineStatus status) {
    if (state->status == RoutineStatus::Running && status != RoutineStatus::Running) {
        endedFrames_.push_back(state);
        ++ended_;
    }
    state->status = status;
    state->ticket->status = status;
}

void RoutineScheduler::Resume(RoutineState* state) {
    if (state->status != RoutineStatus::Running) return;
    state->wait = WaitKind::None;
    if (state->condition) state->condition = nullptr;
    ++depth_;
    state->handle.resume();
    --depth_;
    if (state->status == RoutineStatus::Running && state->handle.done()) {
        Finish(state, RoutineStatus::Done);
    }
}

void RoutineScheduler::Finish(RoutineState* state, RoutineStatus status) {
    SetStatus(state, status);
    if (state->child) Abort(state->child);
    RoutineState* parent = state->parent;
    state->parent = nullptr;
    if (parent) {
        parent->child = nullptr;
        if (status == RoutineStatus::Done && parent->status == RoutineStatus::Running &&
            parent->wait == WaitKind::Child) {
            Resume(parent);
        }
    }
}

void RoutineScheduler::Abort(RoutineState* state) {
    if (state->status != RoutineStatus::Running) return;
    SetStatus(state, RoutineStatus::Aborted);
    if (state->child) Abort(state->child);
    if (state->parent) {
        // A stopped sub-routine takes its parent with it: nothing would ever wake the parent.
        RoutineState* parent = state->parent;
        state->parent = nullptr;
        parent->child = nullptr;
        Abort(parent);
    }
}

void RoutineScheduler::MarkAborted(RoutineState* state) {
    if (state->status == RoutineStatus::Running) SetStatus(state, RoutineStatus::Aborted);
}

void RoutineScheduler::Stop(RoutineState* state) {
    Abort(state);
    DestroyEndedFrames();
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    if (!owner) return;
    auto* o = const_cast<Behaviour*>(owner);
    for (RoutineState* s = o->routines_; s; s = s->ownerNext) Abort(s);
    // They are no longer the owner's: it may be going away.
    while (RoutineState* s = o->routines_) Unlink(s);
    DestroyEndedFrames();
}

int RoutineScheduler::CountOf(const Behaviour* owner) const {
    // A scan of every routine, not the owner's own list: the owner may have been freed.
    int n = 0;
    if (!owner) return n;
    for (const RoutineState* s : states_)
        n += s->owner == owner && s->status == RoutineStatus::Running ? 1 : 0;
    return n;
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitKind kind, double wakeTime,
                               std::function<bool()> condition) {
    RoutineState* state = h.promise().state;
    state->wait = kind;
    state->wakeTime = wakeTime;
    // Most waits are for a frame or a time: no condition to move in.
    if (condition || state->condition) state->condition = std::move(condition);
    state->waitStamp = kind == WaitKind::PhysicsStep ? physicsPasses_ : Time::frameCount;
}

bool RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    RoutineState* parentState = parent.promise().state;
    RoutineState* childState = Launch(parentState->owner, child, parentState);
    parentState->child = childState;
    // The parent is still executing here: it only starts waiting for the child once the
    // child has suspended, so a child that finishes at once cannot resume it re-entrantly.
    parentState->wait = WaitKind::None;
    Resume(childState);
    if (childState->status == RoutineStatus::Running) {
        parentState->wait = WaitKind::Child;
        return true;
    }
    // Finished at once: go straight on, unless the child stopped the parent too.
    return parentState->status != RoutineStatus::Running;
}

void RoutineScheduler::ResumeWhere(bool (*ready)(const RoutineState&, double), double now, WaitKind stampKind,
                                   int64_t stamp) {
    // Index loop over what exists now: routines started during the pass wait for the next.
    const size_t count = states_.size();
    for (size_t i = 0; i < count && i < states_.size(); ++i) {
        // States and coroutine frames lie all over the heap (thousands in a volley): asked
        // for a few turns ahead, they are in the cache when their turn comes.
        constexpr size_t kAhead = 8;
        if (i + kAhead < states_.size()) __builtin_prefetch(states_[i + kAhead]);
        if (i + kAhead / 2 < states_.size() && states_[i + kAhead / 2]->handle)
            __builtin_prefetch(states_[i + kAhead / 2]->handle.address());
        RoutineState* s = states_[i];
        if (s->status != RoutineStatus::Running || s->wait == WaitKind::None || s->wait == WaitKind::Child)
            continue;
        bool physicsWait = s->wait == WaitKind::PhysicsStep;
        if (physicsWait != (stampKind == WaitKind::PhysicsStep)) continue;
        if (s->waitStamp >= stamp) continue;  // began waiting in this very pass or frame
        if (ready(*s, now)) Resume(s);
    }
    Collect();
}

void RoutineScheduler::ResumePhysicsStepWaiters() {
    ++physicsPasses_;
    ResumeWhere([](const RoutineState&, double) { return true; }, 0, WaitKind::PhysicsStep, physicsPasses_);
}

void RoutineScheduler::ResumeFrameWaiters(double now) {
    ResumeWhere(
        [](const RoutineState& s, double t) {
            switch (s.wait) {
                case WaitKind::Frame:
                    return true;
                case WaitKind::Seconds:
                    return t >= s.wakeTime;
                case WaitKind::Until:
                    return s.condition && s.condition();
                default:
                    return false;
            }
        },
        now, WaitKind::Frame, Time::frameCount);
}

void RoutineScheduler::DestroyEndedFrames() {
    if (depth_ > 0) return;  // a routine is executing: its frame must not be destroyed under it
    // Index loop: a frame's locals may stop more routines as they go.
    for (size_t i = 0; i < endedFrames_.size(); ++i) {
        RoutineState* s = endedFrames_[i];
        if (s->handle) {
            Routine::Handle h = s->handle;
            s->handle = {};
            h.destroy();
        }
        s->condition = nullptr;
    }
    endedFrames_.clear();
}

void RoutineScheduler::Collect() {
    DestroyEndedFrames();
    if (depth_ > 0 || ended_ == 0) return;
    // Once per pass, keeping the start order of the rest.
    std::erase_if(states_, [this](RoutineState* s) {
        if (s->status == RoutineStatus::Running) return false;
        Unlink(s);
        s->ticket->state = nullptr;
        s->ticket->Release();
        s->ticket = nullptr;
        free_.push_back(s);
        return true;
    });
    ended_ = 0;
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("a routine ended with an exception");
    // Ends like a stopped routine: the scheduler collects it.
    if (state) RoutineScheduler::Current().MarkAborted(state);
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    // Ownership of the sub-routine's frame passes to the scheduler. A sub-routine that
    // finished at once lets the parent go straight on.
    return RoutineScheduler::Current().StartChild(parent, Release());
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Current().Suspend(h, WaitKind::Seconds, Time::time + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Current().Suspend(h, WaitKind::Frame);
}
void NextPhysicsStep::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Current().Suspend(h, WaitKind::PhysicsStep);
}
void Until::await_suspend(Routine::Handle h) {
    RoutineScheduler::Current().Suspend(h, WaitKind::Until, 0, std::move(condition));
}

void RoutineHandle::Stop() const {
    if (ticket_ && ticket_->state && ticket_->status == RoutineStatus::Running)
        RoutineScheduler::Current().Stop(ticket_->state);
}

}  // namespace platform
