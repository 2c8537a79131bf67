/*
 * Checks how UIManager opens, closes and reports on panels by the name of their game object.
 * PanelScene builds a canvas with a manager and counting panels through a scene builder; the tests
 * then call the manager and read the counters. Names are registered from UIList when the manager
 * is initialised, so a panel missed at that point cannot be opened later. Open switches the
 * panel's object on and runs the Open hook each time, with Init on the first opening only; Close
 * runs its hook each time and leaves the object off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "ui/UIManager.h"

using platform::Engine;
using platform::GameObject;
using platform::LogCapture;

namespace {

// Counts its hooks and notes whether its object was on when Init and Open ran.
class CountingPanel : public UIBaseOf<CountingPanel> {
public:
    void Init() override {
        UIBase::Init();
        ++inits;
        activeAtInit = gameObject().ActiveSelf();
    }
    void Open() override {
        UIBase::Open();
        ++opens;
        activeAtOpen = gameObject().ActiveSelf();
    }
    void Close() override {
        UIBase::Close();
        ++closes;
    }

    int inits = 0, opens = 0, closes = 0;
    bool activeAtInit = false, activeAtOpen = false;
};

// A play-like scene: a canvas holding the manager and its panels, as a scene builder
// would make it (panels authored off unless asked otherwise).
struct PanelScene {
    explicit PanelScene(const std::vector<std::string>& names, const std::vector<bool>& startOn = {}) {
        // The name and flag lists are copied into the builder because the engine keeps it beyond
        // the constructor's arguments. It also holds this, so the PanelScene must stay at its
        // address.
        engine.RegisterScene(1, "play", [this, names, startOn](platform::Scene&) {
            canvas = GameObject::Create("Canvas");
            UIManager* manager = canvas->AddComponent<UIManager>();
            for (size_t i = 0; i < names.size(); ++i) {
                GameObject* object = GameObject::Create(names[i], canvas);
                // Panels past the end of startOn start off, so an empty list means all off.
                object->SetActive(i < startOn.size() && startOn[i]);
                CountingPanel* panel = object->AddComponent<CountingPanel>();
                panels.push_back(panel);
                manager->UIList.push_back(panel);
            }
        });
        // Runs the builder before returning, so the tests find canvas and panels already filled.
        engine.LoadScene(1);
    }
    UIManager& Manager() { return *UIManager::Instance(); }

    Engine engine;
    GameObject* canvas = nullptr;
    // Not owned: the panels belong to their game objects, so an entry dangles once its object is
    // destroyed and the frame has ended.
    std::vector<CountingPanel*> panels;
};

struct Counts {
    int inits, opens, closes;
    bool on;
};

}  // namespace

TEST(UIManager, InitRunsOnceWhileOpenAndCloseRunOnEveryCall) {
    struct Case {
        const char* calls;  // O open, C close
        Counts expected;
    };
    // For example, OCO gives one Init, two Opens and one Close, with the panel on at the end. In
    // OO the second Open runs the hook again although the panel is already on.
    const Case cases[] = {
        {"OO", {1, 2, 0, true}}, {"OCO", {1, 2, 1, true}},
        {"C", {0, 0, 1, false}},  // closed before ever opened: Close without Init
        {"CO", {1, 1, 1, true}}, {"OCC", {1, 1, 2, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        PanelScene scene({"PanelPause"});
        for (const char* call = c.calls; *call; ++call) {
            if (*call == 'O')
                scene.Manager().Open("PanelPause");
            else
                scene.Manager().Close("PanelPause");
        }
        const CountingPanel& panel = *scene.panels[0];
        EXPECT_EQ(panel.inits, c.expected.inits);
        EXPECT_EQ(panel.opens, c.expected.opens);
        EXPECT_EQ(panel.closes, c.expected.closes);
        EXPECT_EQ(panel.gameObject().ActiveSelf(), c.expected.on);
        EXPECT_EQ(scene.Manager().IsOpening("PanelPause"), c.expected.on);
    }
}

TEST(UIManager, PanelIsSwitchedOnBeforeItsInitAndOpenRun) {
    PanelScene scene({"BoxUI"});
    scene.Manager().Open("BoxUI");
    EXPECT_TRUE(scene.panels[0]->activeAtInit);
    EXPECT_TRUE(scene.panels[0]->activeAtOpen);
}

TEST(UIManager, UnknownNameLogsOnOpenAndCloseButNotOnIsOpening) {
    PanelScene scene({"HintUI"});
    LogCapture log;
    // Asked first, so that the empty log speaks for IsOpening alone.
    EXPECT_FALSE(scene.Manager().IsOpening("ReadyUI"));
    EXPECT_EQ(log.Text(), "");

    scene.Manager().Open("ReadyUI");
    scene.Manager().Close("ReadyUI");
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_EQ(log.Count("Can't find ui with name:ReadyUI"), 2);
    EXPECT_EQ(scene.panels[0]->opens + scene.panels[0]->closes, 0);
}

TEST(UIManager, PanelLeftOnByTheSceneCountsAsOpenWithoutInit) {
    PanelScene scene({"RedpacketMainUI", "HintUI"}, {true, false});
    EXPECT_TRUE(scene.Manager().IsOpening("RedpacketMainUI"));
    EXPECT_FALSE(scene.Manager().IsOpening("HintUI"));
    EXPECT_EQ(scene.panels[0]->inits, 0);

    // Only the panel's own flag counts, not its parents'.
    UIManager& manager = scene.Manager();
    // The manager sits on this canvas too, so it and the panel both become inactive in the
    // hierarchy while the panel's own flag stays on.
    scene.canvas->SetActive(false);
    EXPECT_TRUE(manager.IsOpening("RedpacketMainUI"));
}

TEST(UIManager, DuplicateNameStopsRegistrationAtTheSecondOne) {
    // Has to exist before the scene, because the duplicate is reported while the scene loads.
    LogCapture log;
    PanelScene scene({"HintUI", "BoxUI", "HintUI", "ReadyUI"});
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("HintUI"));

    scene.Manager().Open("HintUI");
    EXPECT_EQ(scene.panels[0]->opens, 1);  // the first of the two keeps the name
    EXPECT_EQ(scene.panels[2]->opens, 0);
    scene.Manager().Open("BoxUI");
    EXPECT_EQ(scene.panels[1]->opens, 1);

    scene.Manager().Open("ReadyUI");  // listed after the duplicate: never registered
    EXPECT_EQ(scene.panels[3]->opens, 0);
    EXPECT_TRUE(log.Contains("Can't find ui with name:ReadyUI"));
}

TEST(UIManager, DestroyedPanelIsReportedNotTouched) {
    PanelScene scene({"RedpacketADUI"});
    GameObject::Destroy(&scene.panels[0]->gameObject());
    scene.engine.Frame(1 / 60.f);
    LogCapture log;
    scene.Manager().Open("RedpacketADUI");
    EXPECT_FALSE(scene.Manager().IsOpening("RedpacketADUI"));
    // The one error comes from Open; IsOpening answers false without logging.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("RedpacketADUI"));
}

TEST(UIManager, ManagerFoundAfterTheFirstIsDestroyedHasNoPanels) {
    PanelScene scene({"HintUI"});
    GameObject* spare = GameObject::Create("SpareManager");
    UIManager* second = spare->AddComponent<UIManager>();  // created while the first is the instance
    second->UIList.push_back(scene.panels[0]);
    ASSERT_NE(UIManager::Instance(), second);

    GameObject::Destroy(scene.canvas);
    scene.engine.Frame(1 / 60.f);
    ASSERT_EQ(UIManager::Instance(), second);
    LogCapture log;
    // The second manager was found by search and not initialised, so the panel in its UIList was
    // not registered under any name.
    second->Open("HintUI");
    EXPECT_TRUE(log.Contains("Can't find ui with name:HintUI"));
}

TEST(UIManager, CopiedManagerRegistersTheCopiedPanels) {
    Engine engine;
    GameObject* templ = GameObject::Create("Canvas");
    templ->SetActive(false);  // never created, so it never becomes the instance
    UIManager* manager = templ->AddComponent<UIManager>();
    GameObject* pause = GameObject::Create("PanelPause", templ);
    pause->SetActive(false);
    manager->UIList.push_back(pause->AddComponent<CountingPanel>());

    GameObject* copy = GameObject::Instantiate(*templ);
    // Switching the copy on creates its manager, which takes the instance slot and registers
    // UIList. The list was filled before the copying, so the panel is already in it.
    copy->SetActive(true);
    ASSERT_EQ(UIManager::Instance(), copy->GetComponent<UIManager>());
    UIManager::Instance()->Open("PanelPause");
    // Both panels are checked, because a copied list still pointing into the template would open
    // pause instead.
    EXPECT_TRUE(copy->FindChild("PanelPause")->ActiveSelf());
    EXPECT_FALSE(pause->ActiveSelf());
}
