/*
 * Drives a Scheduler step by step and checks which callbacks ran, and in what order, mostly
 * through names that probes write to one shared log. Step advances the engine first and then calls
 * Update, since timers go by game time while frame entries and updators go by Update calls. Take
 * empties the log, so an expectation covers just the calls since the previous one. Callbacks are
 * often rebuilt for a query or a removal, so the tests rest on OnScheduler values comparing equal
 * when object and method are the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "ui/Scheduler.h"

using platform::Engine;
using platform::LogCapture;
using platform::Time;

namespace {

// Notes "name" (or "name.Other") in a shared log on every call.
struct Probe {
    Probe(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Tick() { log->push_back(name); }
    void Other() { log->push_back(name + ".Other"); }

    std::string name;
    std::vector<std::string>* log;
};

// A scheduler stepped the way the boot object steps the shared one: once per engine frame,
// on game time. Frames of 0.25 s keep the clock exact.
struct SchedulerTest : ::testing::Test {
    static constexpr float kStep = 0.25f;

    void Step(int steps = 1, float dt = kStep) {
        for (int i = 0; i < steps; ++i) {
            engine.Frame(dt);
            scheduler.Update();
        }
    }
    // Swapping leaves log itself in place, so the pointers held by the probes stay good.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    OnScheduler Tick(Probe& p) { return OnScheduler(&p, &Probe::Tick); }

    Engine engine;
    Scheduler scheduler;
    std::vector<std::string> log;
    Probe a{"a", &log}, b{"b", &log}, c{"c", &log};
};

using Log = std::vector<std::string>;

}  // namespace

// A count of 0 acts like 1: the entry fires on the next step, and as a loop on every step. A loop
// of 2 counts afresh after firing, giving 2, 4, 6.
TEST_F(SchedulerTest, FrameEntriesFireAfterTheirCountOfSteps) {
    struct Case {
        uint32_t frame;
        bool loop;
        std::vector<int> firingSteps;  // of steps 1..6
    };
    const Case cases[] = {
        {1, false, {1}},
        {3, false, {3}},
        {0, false, {1}},
        {2, true, {2, 4, 6}},
        {0, true, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "frame " << c.frame << " loop " << c.loop);
        Scheduler s;
        std::vector<int> fired;
        int step = 0;
        // The callback reads step by reference and so records the step in which it ran. No engine
        // frame passes in this test, because frame entries need only Update.
        s.AddFrame(c.frame, c.loop, OnScheduler(&fired, [&] { fired.push_back(step); }));
        for (step = 1; step <= 6; ++step) s.Update();
        EXPECT_EQ(fired, c.firingSteps);
    }
}

TEST_F(SchedulerTest, SameTimerAddedTwiceKeepsOneEntryAndItsDueTime) {
    scheduler.AddTimer(1.5f, false, Tick(a));
    Step(4);  // t = 1.0
    scheduler.AddTimer(1.5f, false, Tick(a));
    Step(1);
    EXPECT_EQ(Take(), Log{});
    Step(1);  // t = 1.5: due from the first call, not moved by the second
    EXPECT_EQ(Take(), Log{"a"});
    // A restarted timer would come due at 1.0 + 1.5 = 2.5; these steps run on to t = 3.5 and would
    // show it.
    Step(8);
    EXPECT_EQ(Take(), Log{});
}

TEST_F(SchedulerTest, IsAddTimerMatchesCallbackIntervalAndLoopTogether) {
    scheduler.AddTimer(1.5f, false, Tick(a));
    EXPECT_TRUE(scheduler.IsAddTimer(1.5f, false, OnScheduler(&a, &Probe::Tick)));
    // Each query from here changes one part of the key, so a match needs interval, loop flag,
    // object and method alike.
    EXPECT_FALSE(scheduler.IsAddTimer(2.0f, false, Tick(a)));
    EXPECT_FALSE(scheduler.IsAddTimer(1.5f, true, Tick(a)));
    EXPECT_FALSE(scheduler.IsAddTimer(1.5f, false, OnScheduler(&a, &Probe::Other)));
    EXPECT_FALSE(scheduler.IsAddTimer(1.5f, false, Tick(b)));

    scheduler.AddTimer(1.5f, true, Tick(a));  // another loop flag: a second entry
    Step(6);
    EXPECT_EQ(Take(), (Log{"a", "a"}));
}

TEST_F(SchedulerTest, RemoveTimerTakesTheFirstEntryOfTheSameMethodOnTheSameObject) {
    scheduler.AddTimer(0.5f, false, Tick(a));
    scheduler.AddTimer(0.5f, false, OnScheduler(&a, &Probe::Other));
    scheduler.AddTimer(0.5f, false, Tick(b));
    scheduler.AddTimer(1.0f, true, Tick(a));  // same callback again, other time and loop

    // Removal goes by callback alone, with no interval or loop flag, so of the two equal entries
    // the earlier one, at 0.5 s, is taken.
    scheduler.RemoveTimer(OnScheduler(&a, &Probe::Tick));  // made anew, still equal
    Step(2);
    EXPECT_EQ(Take(), (Log{"a.Other", "b"}));
    Step(2);
    EXPECT_EQ(Take(), Log{"a"});  // the later equal entry stayed

    scheduler.RemoveTimer(OnScheduler());  // absent: nothing
    scheduler.RemoveTimer(Tick(a));
    Step(8);
    EXPECT_EQ(Take(), Log{});
}

// A zero interval is due at the moment it is added, yet the loop runs once per step instead of
// repeating without end inside one Update.
TEST_F(SchedulerTest, ZeroSecondTimersFireOnTheNextStep) {
    scheduler.AddTimer(0, false, Tick(a));
    scheduler.AddTimer(0, true, Tick(b));
    Step(1);
    EXPECT_EQ(Take(), (Log{"a", "b"}));
    Step(2);
    EXPECT_EQ(Take(), (Log{"b", "b"}));
}

TEST_F(SchedulerTest, PausedTimeHoldsTimersButNotFramesOrUpdators) {
    scheduler.AddTimer(0.5f, false, Tick(a));
    scheduler.AddFrame(1, true, Tick(b));
    scheduler.AddUpdator(Tick(c));
    Time::timeScale = 0;
    Step(10);
    Log paused = Take();
    EXPECT_EQ(std::count(paused.begin(), paused.end(), "a"), 0);
    EXPECT_EQ(std::count(paused.begin(), paused.end(), "b"), 10);
    EXPECT_EQ(std::count(paused.begin(), paused.end(), "c"), 10);

    Time::timeScale = 1;
    // The timer still needs its full 0.5 s of game time, so it fires in the second of these steps.
    Step(2);
    EXPECT_EQ(Take(), (Log{"b", "c", "b", "a", "c"}));  // frames, then timers, then updators
}

TEST_F(SchedulerTest, DueOneShotsFireInListOrderAndAreGone) {
    scheduler.AddTimer(0.5f, false, Tick(c));
    scheduler.AddTimer(0.25f, false, Tick(a));
    scheduler.AddTimer(0.5f, false, Tick(b));
    Step(1, 0.5f);  // all three due in this one step
    // List order wins over due time: a was due at 0.25 but waits behind c, which was added first.
    EXPECT_EQ(Take(), (Log{"c", "a", "b"}));
    Step(4);
    EXPECT_EQ(Take(), Log{});
}

TEST_F(SchedulerTest, LateLoopCatchesUpOneIntervalPerStep) {
    scheduler.AddTimer(0.25f, true, Tick(a));
    Step(1, 1.0f);  // four intervals due at once: one call
    EXPECT_EQ(Take(), Log{"a"});
    // The next due time is the last due time plus the interval, not the current time plus it. The
    // first step used up 0.25; three of these updates use up 0.5, 0.75 and 1.0, and the fourth
    // finds 1.25 still ahead.
    for (int i = 0; i < 4; ++i) scheduler.Update();  // same game time, further steps
    EXPECT_EQ(Take(), (Log{"a", "a", "a"}));
}

TEST_F(SchedulerTest, EntryAddedByACallbackRunsInTheSameStepIfDue) {
    scheduler.AddTimer(0.25f, false, OnScheduler(&a, [this] {
                           log.push_back("first");
                           scheduler.AddTimer(0, false, Tick(b));      // due now: same walk
                           scheduler.AddTimer(0.25f, false, Tick(c));  // not due yet
                           // Different intervals keep the duplicate check from merging these
                           // entries. The list has to grow here without the walk over it losing
                           // its place.
                           for (int i = 0; i < 40; ++i)
                               scheduler.AddTimer(10.0f + i, false,
                                                  OnScheduler(&log, [] {}));  // grows the list
                       }));
    Step(1);
    EXPECT_EQ(Take(), (Log{"first", "b"}));
    Step(1);
    EXPECT_EQ(Take(), Log{"c"});
}

TEST_F(SchedulerTest, CallbackRemovingItselfLeavesTheOtherEntriesAlone) {
    // A loop that stops itself, then two entries behind it in the same list.
    scheduler.AddTimer(0.25f, true, OnScheduler(&a, [this] {
                           log.push_back("self");
                           // A different lambda on the same object counts as equal, so this
                           // removes the entry now running. The walk must still reach b, the next
                           // in the list.
                           scheduler.RemoveTimer(OnScheduler(&a, [] {}));
                       }));
    scheduler.AddTimer(0.25f, false, Tick(b));
    scheduler.AddTimer(0.5f, true, Tick(c));
    scheduler.AddFrame(1, false, OnScheduler(&b, [this] {
                           log.push_back("frame");
                           scheduler.RemoveFrame(OnScheduler(&b, [] {}));
                       }));
    scheduler.AddFrame(1, false, Tick(a));
    Step(1);
    EXPECT_EQ(Take(), (Log{"frame", "a", "self", "b"}));
    // From t = 0.25 to 1.0: c fires at 0.5 and 1.0, and the removed loop stays silent.
    Step(3);
    EXPECT_EQ(Take(), (Log{"c", "c"}));
}

TEST_F(SchedulerTest, UpdatorsRunEveryStepInOrderAndRemoveOneAtATime) {
    scheduler.AddUpdator(Tick(a));
    scheduler.AddUpdator(Tick(b));
    scheduler.AddUpdator(Tick(a));  // no duplicate check
    Step(1);
    EXPECT_EQ(Take(), (Log{"a", "b", "a"}));
    scheduler.RemoveUpdator(Tick(a));
    Step(2);
    EXPECT_EQ(Take(), (Log{"b", "a", "b", "a"}));
}

TEST_F(SchedulerTest, AbsentCallbackIsRefusedWithALogLine) {
    LogCapture capture;
    // Three ways of having nothing to call: no callback at all, an empty function, and a method
    // without an object.
    scheduler.AddTimer(0, false, OnScheduler());
    scheduler.AddFrame(0, true, OnScheduler(&a, std::function<void()>()));
    scheduler.AddUpdator(OnScheduler(static_cast<Probe*>(nullptr), &Probe::Tick));
    EXPECT_EQ(capture.ErrorCount(), 3);
    Step(2);  // nothing to run, nothing to crash on
    EXPECT_EQ(capture.ErrorCount(), 3);
}

namespace {

class Blinker : public platform::BehaviourOf<Blinker> {
public:
    void Blink() { ++blinks; }
    int blinks = 0;
};

}  // namespace

TEST_F(SchedulerTest, EntriesOfADestroyedBehaviourAreDroppedNotCalled) {
    platform::GameObject* object = platform::GameObject::Create("hint");
    Blinker* blinker = object->AddComponent<Blinker>();
    scheduler.AddTimer(0.25f, true, OnScheduler(blinker, &Blinker::Blink));
    scheduler.AddUpdator(OnScheduler(blinker, &Blinker::Blink));
    // The scheduler can check the object it was given but not the captured pointer; running this
    // after the deletion would reach through a dangling blinker.
    scheduler.AddFrame(1, true, OnScheduler(object, [blinker] { ++blinker->blinks; }));
    Step(1);
    EXPECT_EQ(blinker->blinks, 3);

    platform::GameObject::Destroy(object);
    // Frame alone, not Step: Update has to wait until the log capture exists, or its reports would
    // be missed.
    engine.Frame(kStep);  // deleted at the end of this frame
    LogCapture capture;
    scheduler.Update();
    EXPECT_EQ(capture.ErrorCount(), 3);
    Step(3);
    EXPECT_EQ(capture.ErrorCount(), 3);  // dropped, so reported once each
}
