/*
 * Keeps three lists of callbacks and walks them in a fixed order on each Update: frame entries,
 * then time entries, then updators. Calls go through Fire, which turns away a callback whose
 * tracked engine object is gone, and such an entry is then dropped. While walking_ is above zero
 * an entry is only marked as removed, and the sweep at the end of the outermost Update erases it;
 * outside a step a removal erases at once. New entries go to the end, so those due in the same
 * walk fire in the order they were added.
 */
#include "ui/Scheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/GlobalState.h"
#include "platform/core/Time.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/Log.h"

namespace {

// Removes the first live entry with an equal callback. During a step the entry is only
// marked, so the indices the walk relies on stay put.
template <class Entry>
void RemoveFirst(std::vector<Entry>& list, const OnScheduler& callback, bool walking) {
    for (size_t i = 0; i < list.size(); ++i) {
        // Marked entries are passed over, so when the same updator was added twice, two removals
        // in one step take out both instead of marking the first one twice.
        if (list[i].removed || !(list[i].Callback == callback)) continue;
        if (walking) {
            list[i].removed = true;
        } else {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

// True means the caller must return without adding anything. The Remove methods do not use this:
// they ignore an absent callback silently.
bool Refuse(const OnScheduler& callback, const char* operation) {
    if (callback) return false;
    platform::Log::Error(std::string("Scheduler.") + operation + ": no callback given");
    return true;
}

}  // namespace

Scheduler& Scheduler::Instance() {
    static Scheduler instance;
    return instance;
}

void Scheduler::Clear() {
    // Update indexes the lists again right after a callback returns, so emptying them from inside
    // a callback would leave it reading past the end.
    VOLLEY_ASSERT(walking_ == 0);
    _frameDelegates.clear();
    _timeSchedulers.clear();
    _updateScheduler.clear();
    _curFrame = 0;
    _curAllotID = 0;
}

namespace {
// Instance() builds the scheduler on first call, so the lambda does not depend on the order in
// which static objects are initialised.
const platform::GlobalReset kSchedulerReset{"Scheduler", [] { Scheduler::Instance().Clear(); }};
}  // namespace

bool Scheduler::Fire(const OnScheduler& callback) {
    if (!callback.IsTargetAlive()) {
        platform::Log::Error("Scheduler: dropped a callback whose object has been destroyed");
        return false;
    }
    callback();
    return true;
}

template <class Entry>
void Scheduler::SweepRemoved(std::vector<Entry>& list) {
    std::erase_if(list, [](const Entry& e) { return e.removed; });
}

void Scheduler::Update() {
    // A count rather than a flag: if a callback calls Update again, the inner call does not sweep,
    // and the outer walk's indices stay valid.
    ++walking_;
    _curFrame += 1;

    // Index walks that re-read the size at each step, so an entry a callback appends is
    // seen in this walk if it is due. A callback may also grow the vector, so no reference
    // into it is held across a call, and the callback itself is copied first.
    for (size_t i = 0; i < _frameDelegates.size(); ++i) {
        if (_frameDelegates[i].removed || _frameDelegates[i].RealFrame > _curFrame) continue;
        const OnScheduler callback = _frameDelegates[i].Callback;
        const bool fired = Fire(callback);
        FrameScheduler& entry = _frameDelegates[i];
        if (entry.removed) continue;  // its own callback removed it
        if (fired && entry.IsLoop) {
            // An interval of 0 leaves RealFrame where it is, so such a loop fires once per walk.
            entry.RealFrame += entry.Frame;  // one interval per step: a late loop catches up step by step
        } else {
            entry.removed = true;
        }
    }

    const float now = static_cast<float>(platform::Time::time);
    for (size_t i = 0; i < _timeSchedulers.size(); ++i) {
        if (_timeSchedulers[i].removed || _timeSchedulers[i].RealTime > now) continue;
        const OnScheduler callback = _timeSchedulers[i].Callback;
        const bool fired = Fire(callback);
        TimeScheduler& entry = _timeSchedulers[i];
        if (entry.removed) continue;
        if (fired && entry.IsLoop) {
            // Counted from the due time, not from now, so lateness does not add up: a 1 s loop due
            // at 5.0 and fired at 5.02 is next due at 6.0.
            entry.RealTime += entry.Time;
        } else {
            entry.removed = true;
        }
    }

    for (size_t i = 0; i < _updateScheduler.size(); ++i) {
        if (_updateScheduler[i].removed) continue;
        const OnScheduler callback = _updateScheduler[i].Callback;
        // Indexed afresh after the call, because the callback may have added an updator and moved
        // the vector's storage.
        if (!Fire(callback)) _updateScheduler[i].removed = true;
    }

    if (--walking_ == 0) {
        SweepRemoved(_frameDelegates);
        SweepRemoved(_timeSchedulers);
        SweepRemoved(_updateScheduler);
    }
}

void Scheduler::AddFrame(uint32_t frame, bool loop, OnScheduler callback) {
    if (Refuse(callback, "AddFrame")) return;
    _curAllotID += 1;
    FrameScheduler entry;
    entry.ID = _curAllotID;
    entry.Frame = frame;
    // With the count at 10, a frame value of 3 gives 13, reached in the third Update from now.
    entry.RealFrame = _curFrame + frame;
    entry.IsLoop = loop;
    entry.Callback = std::move(callback);
    _frameDelegates.push_back(std::move(entry));
}

void Scheduler::RemoveFrame(const OnScheduler& callback) {
    if (!callback) return;
    RemoveFirst(_frameDelegates, callback, walking_ > 0);
}

void Scheduler::AddTimer(float time, bool loop, OnScheduler callback) {
    if (Refuse(callback, "AddTimer")) return;
    if (IsAddTimer(time, loop, callback)) return;
    _curAllotID += 1;
    TimeScheduler entry;
    entry.ID = _curAllotID;
    entry.RealTime = static_cast<float>(platform::Time::time + time);
    entry.Time = time;
    entry.IsLoop = loop;
    entry.Callback = std::move(callback);
    _timeSchedulers.push_back(std::move(entry));
}

void Scheduler::RemoveTimer(const OnScheduler& callback) {
    if (!callback) return;
    RemoveFirst(_timeSchedulers, callback, walking_ > 0);
}

// The interval is compared exactly. The same callback with another interval or loop flag counts as
// a separate timer, while RemoveTimer looks at the callback alone and takes the earliest added.
bool Scheduler::IsAddTimer(float time, bool loop, const OnScheduler& callback) const {
    return std::any_of(_timeSchedulers.begin(), _timeSchedulers.end(), [&](const TimeScheduler& e) {
        return !e.removed && e.Callback == callback && e.Time == time && e.IsLoop == loop;
    });
}

void Scheduler::AddUpdator(OnScheduler callback) {
    if (Refuse(callback, "AddUpdator")) return;
    // No duplicate check here: a callback added twice runs twice per step and needs two removals.
    _updateScheduler.push_back({std::move(callback)});
}

void Scheduler::RemoveUpdator(const OnScheduler& callback) {
    if (!callback) return;
    RemoveFirst(_updateScheduler, callback, walking_ > 0);
}
