/*
 * Drives a behaviour's coroutine routines through each kind of wait and checks how they resume,
 * finish or get aborted. Runner's routines append words to one log, so the order and number of
 * words show how far each body ran. The tests start routines on the fixture's engine, advance it
 * by frames, then compare the log, the handles' statuses and the running counts. Starting a
 * routine runs it at once up to its first wait, so some words appear before a frame has run.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/RoutineScheduler.h"
#include "support/AllocationCounter.h"

using namespace platform;
using namespace platform::testing;

namespace {

class Runner : public BehaviourOf<Runner> {
public:
    std::vector<std::string> log;
    bool gate = false;

    Routine Seconds(double s) {
        log.push_back("begin");
        co_await WaitSeconds(s);
        log.push_back("after");
    }
    Routine EveryStep(int n) {
        // Logs before the wait, so the first "step" comes from StartRoutine itself and each
        // physics step adds one more until n is reached.
        for (int i = 0; i < n; ++i) {
            log.push_back("step");
            co_await NextPhysicsStep();
        }
    }
    Routine Frames(int n) {
        // Logs after the wait, the reverse of EveryStep: starting adds nothing, and the number of
        // "frame" entries equals the number of frames waited.
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            log.push_back("frame");
        }
    }
    Routine Gate() {
        // The lambda captures the behaviour, not the flag's value, so a test can open the gate
        // from outside while the routine is waiting.
        co_await Until([this] { return gate; });
        log.push_back("open");
    }
    Routine StopsItself() {
        log.push_back("before");
        // This stops the routine that is executing the call. The body still runs on to the next
        // co_await, and that wait must not resume.
        StopAllRoutines();
        co_await NextFrame();
        log.push_back("never");
    }
    Routine Child() {
        co_await NextFrame();
        log.push_back("child");
        co_await NextFrame();
        log.push_back("child2");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent");
    }
    Routine Instant() { co_return; }
    Routine ParentOfInstant() {
        co_await Instant();
        log.push_back("went on");
    }
};

struct RoutineTest : ::testing::Test {
    // Members are initialised in declaration order, so the engine must stay first: the object and
    // its component are created while it already exists.
    Engine engine;
    GameObject* object = GameObject::Create("runner");
    Runner* runner = object->AddComponent<Runner>();
};

}  // namespace

TEST_F(RoutineTest, WaitSecondsUsesScaledTimeAndFreezesAtScaleZero) {
    runner->StartRoutine(runner->Seconds(0.5));
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));  // runs at once up to its wait
    RunFrames(engine, 20);
    Time::timeScale = 0;
    // These 100 frames must add nothing to the wait. Only the 20 frames before them and the 11
    // after them count toward the half second.
    RunFrames(engine, 100);
    EXPECT_EQ(runner->log.size(), 1u);
    Time::timeScale = 1;
    RunFrames(engine, 11);
    EXPECT_EQ(runner->log.back(), "after");
}

TEST_F(RoutineTest, PhysicsStepWaitResumesOncePerStep) {
    // Ten passes are more than the six expected entries, so the loop's own limit cannot hide an
    // extra resume.
    runner->StartRoutine(runner->EveryStep(10));
    engine.Frame(0.1f);                                                        // five steps
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "step"), 6);  // the first ran at start
}

TEST_F(RoutineTest, FrameWaitsAndConditions) {
    runner->StartRoutine(runner->Frames(3));
    runner->StartRoutine(runner->Gate());
    RunFrames(engine, 2);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "frame"), 2);
    runner->gate = true;
    // This is the third frame for Frames(3) and the first with the gate open, so both routines
    // finish in it and the running count falls to zero.
    RunFrames(engine, 1);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "open"), 1);
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, RoutinesEndWhenObjectIsSwitchedOffOrDestroyed) {
    RoutineHandle h = runner->StartRoutine(runner->Frames(100));
    RunFrames(engine, 2);
    object->SetActive(false);
    EXPECT_EQ(h.Status(), RoutineStatus::Aborted);
    object->SetActive(true);
    // Five more frames would raise the count from 2 to 7 if the aborted routine came back to life.
    RunFrames(engine, 5);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "frame"), 2);  // not resumed by switching on

    runner->StartRoutine(runner->Frames(100));
    GameObject::Destroy(object);
    RunFrames(engine, 3);
    EXPECT_EQ(engine.Routines().CountOf(runner), 0);
}

TEST_F(RoutineTest, StoppingAllFromInsideARoutineIsSafe) {
    runner->StartRoutine(runner->Frames(100));
    runner->StartRoutine(runner->StopsItself());
    RunFrames(engine, 5);
    // The Frames(100) routine was stopped before its first frame, so its absence from the log
    // shows that the call ended the other routine as well as its caller.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"before"}));
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, SubRoutineRunsInsideParentAndDiesWithIt) {
    runner->StartRoutine(runner->Parent());
    // The first frame logs "child" and the second "child2". Only after the child has finished may
    // the parent go on, and three frames leave room for that.
    RunFrames(engine, 3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"child", "child2", "parent"}));

    runner->log.clear();
    RoutineHandle parent = runner->StartRoutine(runner->Parent());
    RunFrames(engine, 1);
    // The parent is suspended inside Child, which is itself waiting for its second frame. Stopping
    // the parent's handle must end both, so "child2" does not appear.
    parent.Stop();
    RunFrames(engine, 3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"child"}));
    EXPECT_EQ(runner->RunningRoutineCount(), 0);

    runner->log.clear();
    runner->StartRoutine(runner->ParentOfInstant());
    // No frame has run since the start: awaiting a routine that ends without suspending lets the
    // parent continue within StartRoutine.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"went on"}));
}

TEST_F(RoutineTest, InactiveBehaviourCannotStartRoutines) {
    object->SetActive(false);
    RoutineHandle h = runner->StartRoutine(runner->Frames(1));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StoppingOneBehavioursRoutinesLeavesTheOthersAndHandlesKeepTheirVerdict) {
    GameObject* other = GameObject::Create("other");
    Runner* second = other->AddComponent<Runner>();
    RoutineHandle done = runner->StartRoutine(runner->Frames(1));
    RunFrames(engine, 2);
    RoutineHandle stopped = runner->StartRoutine(runner->Frames(100));
    for (int i = 0; i < 50; ++i) second->StartRoutine(second->Frames(100));
    runner->StopAllRoutines();
    EXPECT_EQ(stopped.Status(), RoutineStatus::Aborted);
    EXPECT_EQ(second->RunningRoutineCount(), 50);
    // Many routines later (their states and frames recycled), the handles still tell.
    for (int round = 0; round < 20; ++round) {
        // The 20 rounds start 600 short routines and take 40 frames, fewer than the 100 that each
        // of the second runner's routines waits for, so those 50 are still running afterwards.
        for (int i = 0; i < 30; ++i) runner->StartRoutine(runner->Frames(1));
        RunFrames(engine, 2);
    }
    EXPECT_EQ(done.Status(), RoutineStatus::Done);
    EXPECT_EQ(stopped.Status(), RoutineStatus::Aborted);
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
    EXPECT_EQ(second->RunningRoutineCount(), 50);
    stopped.Stop();  // stopping what has ended does nothing
    GameObject::Destroy(other);
    RunFrames(engine, 1);
    EXPECT_EQ(engine.Routines().CountOf(second), 0);
}

TEST_F(RoutineTest, StartingAndEndingRoutinesInAWarmFrameAllocatesNothing) {
    auto cycle = [this] {
        // Mixes plain and nested routines, then stops them after one frame, so the cycle covers
        // aborted routines as well as the Seconds(0) ones below that run to their end.
        for (int i = 0; i < 40; ++i) runner->StartRoutine(i % 2 ? runner->Frames(2) : runner->Parent());
        RunFrames(engine, 1);
        runner->StopAllRoutines();
        for (int i = 0; i < 40; ++i) runner->StartRoutine(runner->Seconds(0));
        RunFrames(engine, 3);
        runner->log.clear();
    };
    // One cycle logs 20 "frame", 20 "child", 40 "begin" and 40 "after", 120 entries in all. They
    // fit in 256, and clear() keeps the capacity, so the log itself does not grow while
    // allocations are counted.
    runner->log.reserve(256);
    // Warm-up: these cycles may allocate, and the counter is read only after them.
    for (int i = 0; i < 3; ++i) cycle();
    const long before = platform::testing::AllocationCount();
    for (int i = 0; i < 10; ++i) cycle();
    EXPECT_EQ(platform::testing::AllocationCount() - before, 0);
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
}
