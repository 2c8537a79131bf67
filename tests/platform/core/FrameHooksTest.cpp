// The engine calls OnFixedUpdate and OnUpdate only on behaviours that have them: these
// pin that a behaviour without them still starts in its place, that one may switch its
// hooks while it runs, and that the lists stay right when behaviours leave mid-loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CoreFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Only OnStart: the per-frame loops need it once, to start it.
class StartOnly : public BehaviourOf<StartOnly> {
public:
    explicit StartOnly(std::vector<std::string>* log = nullptr) : log_(log) {}
    void OnStart() override {
        if (log_) log_->push_back(gameObject().Name() + ":Start");
    }
    std::vector<std::string>* log_;
};

// Does something to other objects from its OnFixedUpdate or its OnUpdate, once.
class Meddler : public BehaviourOf<Meddler> {
public:
    void OnFixedUpdate() override { Run(fixedAct); }
    void OnUpdate() override { Run(act); }
    std::function<void()> fixedAct, act;

private:
    static void Run(std::function<void()>& what) {
        if (what) what();
        what = nullptr;
    }
};

class UpdateOnly : public ComponentOf<UpdateOnly, StartOnly> {
public:
    void OnUpdate() override {}
};

class Switcher : public BehaviourOf<Switcher> {
public:
    void OnUpdate() override {
        ++updates;
        if (stopAfter > 0 && updates == stopAfter) SetFrameHooks(kNoFrameHook);
    }
    void Switch(unsigned char hooks) { SetFrameHooks(hooks); }
    int updates = 0;
    int stopAfter = 0;
};

}  // namespace

TEST(FrameHooks, FoundFromTheClassOverrides) {
    Engine engine;
    GameObject* g = GameObject::Create("g");
    EXPECT_EQ(g->AddComponent<Recorder>()->FrameHooks(), Behaviour::kAllFrameHooks);
    EXPECT_EQ(g->AddComponent<StartOnly>()->FrameHooks(), Behaviour::kNoFrameHook);
    EXPECT_EQ(g->AddComponent<UpdateOnly>()->FrameHooks(), Behaviour::kUpdateHook)
        << "an override below a hookless class";
    // A copy keeps its class's hooks.
    GameObject* copy = GameObject::Instantiate(*g);
    auto* copied = copy->GetComponent<UpdateOnly>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->FrameHooks(), Behaviour::kUpdateHook);
}

TEST(FrameHooks, AHooklessBehaviourSwitchedOnMidFrameStartsInItsPlace) {
    std::vector<std::string> log;
    Engine engine;
    GameObject* early = GameObject::Create("early");
    auto* meddler = early->AddComponent<Meddler>();
    GameObject* quiet = GameObject::Create("quiet");
    quiet->AddComponent<StartOnly>(&log);
    quiet->SetActive(false);
    GameObject* late = GameObject::Create("late");
    late->AddComponent<Recorder>(&log);
    late->SetActive(false);
    engine.Frame(0.001f);  // everything on so far has started

    // Switched on during a fixed step: they start in the frame loop that follows, in the
    // order they came on, the hookless one before the recorder after it.
    log.clear();
    meddler->fixedAct = [&] {
        quiet->SetActive(true);
        late->SetActive(true);
        log.push_back("switched on");
    };
    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"late:Enable", "switched on", "quiet:Start", "late:Start",
                                             "late:Update"}));

    // Started, it is out of the loops, and switching it off and on does not start it again.
    log.clear();
    quiet->SetActive(false);
    quiet->SetActive(true);
    RunFrames(engine, 3, 0.02f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "quiet:Start"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:Update"), 3);
}

TEST(FrameHooks, ABehaviourMayDropItsHookAndTakeItBack) {
    Engine engine;
    GameObject* g = GameObject::Create("g");
    auto* switcher = g->AddComponent<Switcher>();
    switcher->stopAfter = 2;
    RunFrames(engine, 5);
    EXPECT_EQ(switcher->updates, 2) << "dropped from inside its own OnUpdate";

    switcher->Switch(Behaviour::kUpdateHook);
    RunFrames(engine, 3);
    EXPECT_EQ(switcher->updates, 5);

    // Switched while off: it takes the hooks it has when it comes back.
    switcher->stopAfter = 0;
    g->SetActive(false);
    switcher->Switch(Behaviour::kNoFrameHook);
    g->SetActive(true);
    RunFrames(engine, 2);
    EXPECT_EQ(switcher->updates, 5);
    g->SetActive(false);
    switcher->Switch(Behaviour::kUpdateHook);
    g->SetActive(true);
    RunFrames(engine, 2);
    EXPECT_EQ(switcher->updates, 7);
}

TEST(FrameHooks, BehavioursLeavingDuringTheLoopAreNotCalled) {
    std::vector<std::string> log;
    Engine engine;
    GameObject* first = GameObject::Create("first");
    auto* meddler = first->AddComponent<Meddler>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Recorder>(&log);
    GameObject* gone = GameObject::Create("gone");
    gone->AddComponent<Recorder>(&log);
    GameObject* quiet = GameObject::Create("quiet");
    auto* hookless = quiet->AddComponent<StartOnly>(&log);
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Recorder>(&log);
    engine.Frame(0.001f);

    log.clear();
    meddler->act = [&] {
        off->SetActive(false);
        GameObject::Destroy(hookless);
        GameObject::Destroy(gone);
        gone->SetActive(false);
    };
    engine.Frame(0.001f);
    EXPECT_EQ(log, (std::vector<std::string>{"off:Disable", "gone:Disable", "kept:Update", "gone:Destroy"}));

    // The lists were compacted around the holes: the rest go on in order.
    log.clear();
    off->SetActive(true);
    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"off:Enable", "kept:FixedUpdate", "off:FixedUpdate",
                                             "kept:Update", "off:Update"}));
}
