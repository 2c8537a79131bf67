#pragma once
// The game's timer service: callbacks after a number of steps, after a span of game time
// (the engine's scaled time, so a paused game freezes them), or on every step, once or
// repeatedly. One shared instance, stepped once per frame by the boot object only.
//
// Careful: entries whose target is a plain object still fire after that object is gone;
// owners remove their entries when they go away. (Entries of a deleted engine object are
// dropped with an error line rather than called.)
#include <cstdint>
#include <vector>

#include "ui/OnScheduler.h"

struct FrameScheduler {
    uint32_t ID = 0;
    uint32_t Frame = 0;      // interval in steps
    uint32_t RealFrame = 0;  // the step count at which it fires next
    bool IsLoop = false;
    OnScheduler Callback;
    bool removed = false;  // removed while a step walks the list; swept when the step ends
};

struct TimeScheduler {
    uint32_t ID = 0;
    float RealTime = 0;  // game time in seconds at which it fires next
    float Time = 0;      // interval in seconds
    bool IsLoop = false;
    OnScheduler Callback;
    bool removed = false;
};

class Scheduler {
public:
    // The shared scheduler, created on first use.
    static Scheduler& Instance();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One step: due frame entries, then due time entries, then every updator. An entry
    // added by a callback is seen in the same step if it is already due.
    void Update();

    void AddFrame(uint32_t frame, bool loop, OnScheduler callback);
    void RemoveFrame(const OnScheduler& callback);

    // A pending timer with the same callback, interval and loop flag is kept as it is:
    // neither duplicated nor restarted. To restart, remove it and add it again.
    void AddTimer(float time, bool loop, OnScheduler callback);
    void RemoveTimer(const OnScheduler& callback);
    bool IsAddTimer(float time, bool loop, const OnScheduler& callback) const;

    void AddUpdator(OnScheduler callback);
    void RemoveUpdator(const OnScheduler& callback);

    // Every entry gone and the frame count back at 0, as at program start (the game's one
    // reset of global state; not while Update walks the lists).
    void Clear();

private:
    struct Updator {
        OnScheduler Callback;
        bool removed = false;
    };

    // Runs a due entry's callback unless its engine object is gone; false if it was gone.
    static bool Fire(const OnScheduler& callback);
    template <class Entry>
    void SweepRemoved(std::vector<Entry>& list);

    std::vector<FrameScheduler> _frameDelegates;
    std::vector<TimeScheduler> _timeSchedulers;
    std::vector<Updator> _updateScheduler;
    uint32_t _curFrame = 0;
    uint32_t _curAllotID = 0;
    int walking_ = 0;  // > 0 while Update walks the lists: removals only mark entries
};
