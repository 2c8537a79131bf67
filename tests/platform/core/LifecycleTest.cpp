/*
 * Checks when an engine calls the hooks of behaviours, using a Recorder that writes object and
 * hook names to a log. The tests build objects, change or destroy them, run frames and compare the
 * log, usually clearing it first so that only the step in question shows. The log is declared
 * before the engine because hooks still write to it while the engine is torn down. Destruction
 * takes effect at the end of a frame, so several checks look both before and after one.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& hook) {
    std::vector<std::string> out;
    for (const auto& line : log)
        if (line.find(hook) == std::string::npos) out.push_back(line);
    return out;
}

}  // namespace

TEST(Lifecycle, HooksArriveInEngineOrder) {
    std::vector<std::string> log;
    Engine engine;
    engine.RegisterScene(1, "play", [&](Scene&) {
        GameObject* a = GameObject::Create("a");
        a->AddComponent<Recorder>(&log);
        log.push_back("built");  // hooks wait for the whole scene
    });
    engine.LoadScene(1);
    EXPECT_EQ(log, (std::vector<std::string>{"built", "a:Create", "a:Enable"}));

    log.clear();
    engine.Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update"}));

    log.clear();
    GameObject* a = GameObject::Find("a");
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Disable", "a:Enable"}));  // no second Create or Start

    log.clear();
    // The reference notices when its object is gone, which a plain pointer could not show.
    Ref<GameObject> ref(a);
    GameObject::Destroy(a);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine.Frame(0.001f);
    EXPECT_FALSE(ref);
    // The object may still be updated in its last frame. Those lines are filtered out, as only the
    // order of Disable and Destroy matters here.
    EXPECT_EQ(Without(log, "Update"), (std::vector<std::string>{"a:Disable", "a:Destroy"}));
}

TEST(Lifecycle, SwitchingParentOffReachesEveryBehaviourBelow) {
    std::vector<std::string> log;
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    GameObject* grandchild = GameObject::Create("grandchild", child);
    child->AddComponent<Recorder>(&log);
    grandchild->AddComponent<Recorder>(&log);
    // Drops what the setup recorded, so that only the effect of switching the root off is
    // compared.
    log.clear();

    root->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"child:Disable", "grandchild:Disable"}));
    // An object's own switch is untouched by its parents; only the state in the hierarchy changes.
    EXPECT_TRUE(grandchild->ActiveSelf());
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    EXPECT_EQ(GameObject::Find("grandchild"), nullptr);  // find sees active objects only

    log.clear();
    engine.Frame(kFrame);
    EXPECT_TRUE(log.empty());  // nothing updates while switched off
}

TEST(Lifecycle, NeverActivatedObjectIsNeverCreatedOrDestroyedThroughHooks) {
    std::vector<std::string> log;
    Engine engine;
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    off->AddComponent<Recorder>(&log);
    // Create never ran for this behaviour, so neither Disable nor Destroy may be reported for it.
    GameObject::Destroy(off);
    engine.Frame(kFrame);
    EXPECT_TRUE(log.empty());
}

TEST(Lifecycle, DestroyedBehaviourReadsAsAbsentAndObjectGoesOn) {
    std::vector<std::string> log;
    Engine engine;
    GameObject* a = GameObject::Create("a");
    Ref<Recorder> rec(a->AddComponent<Recorder>(&log));
    engine.Frame(kFrame);
    engine.Frame(kFrame);  // end of the frame with no destroy pending
    GameObject::Destroy(rec.Get());
    // The lookup stops finding the component as soon as destruction is requested, though the
    // object itself goes only with the next frame.
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    engine.Frame(kFrame);
    EXPECT_FALSE(rec);
    EXPECT_NE(GameObject::Find("a"), nullptr);
}

TEST(Lifecycle, QuitReachesActiveBehavioursOnce) {
    std::vector<std::string> log;
    Engine engine;
    GameObject::Create("on")->AddComponent<Recorder>(&log);
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Recorder>(&log);
    off->SetActive(false);
    log.clear();
    engine.NotifyQuit();
    // The repeated call must add nothing, or the log would hold a second Quit.
    engine.NotifyQuit();
    EXPECT_EQ(log, (std::vector<std::string>{"on:Quit"}));
}

TEST(Lifecycle, PhysicsStepsFollowScaledTime) {
    std::vector<std::string> log;
    Engine engine;
    GameObject::Create("a")->AddComponent<Recorder>(&log);
    RunFrames(engine, 60);  // one second: fifty steps of 0.02 s
    // Physics runs in fixed steps of 0.02 s whatever the frame length: 60 frames of 1/60 s make 1
    // s, and 1 / 0.02 = 50.
    auto steps = std::count(log.begin(), log.end(), "a:FixedUpdate");
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(Time::time, 1.0, 1e-4);

    log.clear();
    // With scaled time at a standstill no physics step falls due and the clock stays at 1 s, but
    // Update is still called once a frame.
    Time::timeScale = 0;
    RunFrames(engine, 30);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:FixedUpdate"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Update"), 30);  // frames go on
    EXPECT_NEAR(Time::time, 1.0, 1e-4);
}
