#include <gtest/gtest.h>

#include <string>

#include "BootTestKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"
#include "reward/TQSdkCallback.h"
#include "shell/HintPlacement.h"
#include "shell/HintUI.h"
#include "shell/SettingPause.h"
#include "shell/services/HintManager.h"
#include "ui/UIManager.h"

using platform::GameObject;
using platform::Time;

namespace {

// The real boot scene after its first frame: boot has opened "HintUI".
class HintTest : public shell_test::ShellFixture {
protected:
    // The order matters: the panel is looked up only after the frame in which boot opens it. A
    // failed ASSERT here also keeps the test body from running with a null hint.
    void SetUp() override {
        ShellFixture::SetUp();
        engine.LoadScene(BootScene::kBuildIndex);
        Frames(1);
        GameObject* panel = GameObject::Find("Bootrap/Canvas/HintUI");
        ASSERT_NE(panel, nullptr);
        hint = panel->GetComponent<HintUI>();
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(hint->HintItemObj && hint->Content);
    }

    bool Shown() const { return hint->HintItemObj->ActiveSelf(); }
    std::string Text() const { return hint->Content->text; }

    // Frames until the hint goes, from now; the game seconds it took (-1: still up after 5 s).
    double SecondsUntilHidden() {
        const double from = Time::time;
        while (Shown()) {
            // Bounds the wait for a hint that never goes. The limit is in game seconds, so call
            // this only while the time scale is above zero.
            if (Time::time - from > 5) return -1;
            Frames(1);
        }
        return Time::time - from;
    }

    HintUI* hint = nullptr;
};

}  // namespace

TEST_F(HintTest, AHintShowsOneLineForOneAndAHalfSecondsOfGameTime) {
    EXPECT_FALSE(Shown()) << "no hint before the first text";
    HintManager::AddHint("已领取 300 金豆");
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(hint->isShowing);
    EXPECT_EQ(Text(), "已领取 300 金豆");
    // The text leaves the list as soon as it is on show, so nothing is queued behind it.
    EXPECT_TRUE(hint->hintList.empty());

    const double shownFor = SecondsUntilHidden();
    // The timer is checked once a frame: it goes in the first frame at or after 1.5 s.
    EXPECT_GE(shownFor, HintUI::kShowSeconds - 1e-6);
    EXPECT_LT(shownFor, HintUI::kShowSeconds + shell_test::kFrame + 1e-6);
    EXPECT_FALSE(hint->isShowing);
}

TEST_F(HintTest, ANewHintReplacesTheCurrentOneAndRestartsTheTime) {
    HintManager::AddHint("first");
    RunSeconds(0.5);
    HintManager::AddHint("second");
    EXPECT_EQ(Text(), "second") << "replaced at once";
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(hint->hintList.empty()) << "the list holds no more than the text shown";

    RunSeconds(1.2);  // 1.7 s after the first: its timer would have hidden it by now
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), "second");
    const double rest = SecondsUntilHidden();
    // The 1.2 s already run and the rest must make up one full period counted from the second
    // hint, about 1.2 + 0.3, give or take a frame.
    EXPECT_NEAR(1.2 + rest, HintUI::kShowSeconds, shell_test::kFrame + 1e-6);
}

TEST_F(HintTest, APausedGameKeepsItsHintUp) {
    UIManager::Instance()->Open(SettingPause::NAME);
    HintManager::AddHint("paused");
    Time::timeScale = 0;
    Frames(300);  // five seconds of frames, no game time
    EXPECT_TRUE(Shown());
    GameObject* pause = GameObject::Find("Bootrap/ShellCanvas/PanelPause");
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->ActiveInHierarchy());
    ASSERT_GE(shell_test::DrawnAt(*pause), 0);
    EXPECT_GT(shell_test::DrawnAt(*hint->HintItemObj), shell_test::DrawnAt(*pause))
        << "the hint is drawn under the pause panel";
    Time::timeScale = 1;
    EXPECT_GT(SecondsUntilHidden(), 0);
}

// A screen that comes up under a hint already shown (a panel opened, a level end staging
// its buttons in) does not leave the hint over its buttons and texts: the hint moves on.
TEST_F(HintTest, AHintMovesClearOfAScreenThatComesUpUnderIt) {
    HintManager::AddHint("恭喜获得200金豆");
    Frames(1);
    UIManager::Instance()->Open(SettingPause::NAME);
    Frames(2);
    std::vector<platform::Rect> taken;
    HintPlacement::TakenBelow(*hint->gameObject().GetComponent<platform::Canvas>(), taken);
    ASSERT_FALSE(taken.empty()) << "the pause panel's buttons are up";
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(HintPlacement::StandsClear(*hint->HintItemObj, taken));
}

TEST_F(HintTest, TheServicesMessagesReachTheHintLine) {
    auto* receiver = GameObject::Find(TQSdkCallback::kObjectName)->GetComponent<TQSdkCallback>();
    ASSERT_NE(receiver, nullptr);
    struct Case {
        const char* action;
        const char* data;
        const char* shown;
    };
    const Case cases[] = {
        {"toast", R"({"msg":"网络异常"})", "网络异常"},
        {"redpacket_got", R"({"code":0,"msg":"恭喜获得 50 金豆","configId":"c7"})", "恭喜获得 50 金豆"},
        {"withdraw", R"({"code":3,"msg":"今日提现次数已用完","refresh":false})", "今日提现次数已用完"},
    };
    // The cases follow each other without a wait, so the previous hint may still be up; it is the
    // text that proves the new message arrived.
    for (const Case& c : cases) {
        // The data goes in without quotes, which makes jsonData a nested object:
        // {"action":"toast","jsonData":{"msg":...}}.
        receiver->callback(std::string("{\"action\":\"") + c.action + "\",\"jsonData\":" + c.data + "}");
        EXPECT_TRUE(Shown()) << c.action;
        EXPECT_EQ(Text(), c.shown) << c.action;
    }
}

// Without the boot scene: a panel that nobody has opened yet receives nothing.
TEST(HintManager, DropsTextsUntilAPanelIsOpened) {
    // Removes a listener that an earlier test may have left, so that the next call really has
    // nobody to reach.
    HintManager::OnAddHint = nullptr;
    HintManager::AddHint("nobody listens");  // must simply do nothing

    platform::Engine engine;
    HintUI* panel = nullptr;
    GameObject* item = nullptr;
    engine.RegisterScene(1, "hint", [&](platform::Scene&) {
        GameObject* canvas = GameObject::Create("Canvas");
        auto* manager = canvas->AddComponent<UIManager>();
        GameObject* panelObject = GameObject::Create(HintUI::NAME, canvas);
        // The panel starts switched off and is not opened here, which is the state the first
        // AddHint after loading must meet.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<HintUI>();
        item = GameObject::Create("HintItem", panelObject);
        item->SetActive(false);
        panel->HintItemObj = item;
        panel->Content = GameObject::Create("Content", item)->AddComponent<platform::Text>();
        // Open is given only a name, so the panel has to be in the manager's list.
        manager->UIList.push_back(panel);
    });
    engine.LoadScene(1);

    HintManager::AddHint("before the open");
    // Both the item and its text are checked, since a text stored in a hidden item would still
    // count as received.
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_EQ(panel->Content->text, "");

    UIManager::Instance()->Open(HintUI::NAME);
    HintManager::AddHint("after the open");
    EXPECT_TRUE(item->ActiveSelf());
    EXPECT_EQ(panel->Content->text, "after the open");
    // The panel belongs to this test's engine, so its listener must not stay behind for later
    // tests.
    HintManager::OnAddHint = nullptr;
}
