#include "platform/core/RoutineScheduler.h"

#include "platform/core/Time.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {
RoutineScheduler* gCurrent = nullptr;
}

RoutineScheduler::RoutineScheduler() : previous_(gCurrent) {
    gCurrent = this;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : states_) {
        if (s->handle) s->handle.destroy();
        *s->status = RoutineStatus::Aborted;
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
    RoutineHandle handle(state->id, state->status);
    Resume(state);
    Collect();
    return handle;
}

RoutineState* RoutineScheduler::Launch(Behaviour* owner, Routine::Handle h, RoutineState* parent) {
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->handle = h;
    state->owner = owner;
    state->parent = parent;
    state->status = std::make_shared<RoutineStatus>(RoutineStatus::Running);
    h.promise().state = state.get();
    states_.push_back(std::move(state));
    return states_.back().get();
}

void RoutineScheduler::Resume(RoutineState* state) {
    if (*state->status != RoutineStatus::Running) return;
    state->wait = WaitKind::None;
    state->condition = nullptr;
    ++depth_;
    state->handle.resume();
    --depth_;
    if (*state->status == RoutineStatus::Running && state->handle.done()) {
        Finish(state, RoutineStatus::Done);
    }
}

void RoutineScheduler::Finish(RoutineState* state, RoutineStatus status) {
    *state->status = status;
    if (state->child) Abort(state->child);
    RoutineState* parent = state->parent;
    state->parent = nullptr;
    if (parent) {
        parent->child = nullptr;
        if (status == RoutineStatus::Done && *parent->status == RoutineStatus::Running &&
            parent->wait == WaitKind::Child) {
            Resume(parent);
        }
    }
}

void RoutineScheduler::Abort(RoutineState* state) {
    if (*state->status != RoutineStatus::Running) return;
    *state->status = RoutineStatus::Aborted;
    if (state->child) Abort(state->child);
    if (state->parent) {
        // A stopped sub-routine takes its parent with it: nothing would ever wake the parent.
        RoutineState* parent = state->parent;
        state->parent = nullptr;
        parent->child = nullptr;
        Abort(parent);
    }
}

void RoutineScheduler::Stop(uint32_t id) {
    for (auto& s : states_) {
        if (s->id == id) {
            Abort(s.get());
            break;
        }
    }
    Collect();
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    for (auto& s : states_) {
        if (s->owner == owner) Abort(s.get());
    }
    Collect();
}

int RoutineScheduler::CountOf(const Behaviour* owner) const {
    int n = 0;
    for (const auto& s : states_) n += (s->owner == owner && *s->status == RoutineStatus::Running) ? 1 : 0;
    return n;
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitKind kind, double wakeTime,
                               std::function<bool()> condition) {
    RoutineState* state = h.promise().state;
    state->wait = kind;
    state->wakeTime = wakeTime;
    state->condition = std::move(condition);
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
    if (*childState->status == RoutineStatus::Running) {
        parentState->wait = WaitKind::Child;
        return true;
    }
    // Finished at once: go straight on, unless the child stopped the parent too.
    return *parentState->status != RoutineStatus::Running;
}

void RoutineScheduler::ResumeWhere(bool (*ready)(const RoutineState&, double), double now, WaitKind stampKind,
                                   int64_t stamp) {
    // Index loop over what exists now: routines started during the pass wait for the next.
    const size_t count = states_.size();
    for (size_t i = 0; i < count && i < states_.size(); ++i) {
        RoutineState* s = states_[i].get();
        if (*s->status != RoutineStatus::Running || s->wait == WaitKind::None || s->wait == WaitKind::Child)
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

void RoutineScheduler::Collect() {
    if (depth_ > 0) return;  // a routine is executing: its frame must not be destroyed under it
    std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) {
        if (*s->status == RoutineStatus::Running) return false;
        if (s->handle) s->handle.destroy();
        return true;
    });
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("a routine ended with an exception");
    if (state) *state->status = RoutineStatus::Aborted;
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
    if (id_ != 0) RoutineScheduler::Current().Stop(id_);
}

}  // namespace platform
