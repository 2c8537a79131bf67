/*
 * Runs the boot object through real engine frames and checks what it sets going, from the first
 * frame to play being opened from the menu's map. The tests of the boot order and the scheduler
 * load a small scene of their own, where panels, analytics and the fake service write into one
 * journal, so a single comparison shows the order between them. The others load the real boot
 * scene, give it five frames to reach the play scene, and then load the menu on top of what boot
 * left alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootTestKit.h"
#include "ads_analytics/RemoteSettingsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "playfield/GameControllView.h"
#include "reward/TQSdkCallback.h"
#include "shell/Bootrap.h"
#include "shell/HintUI.h"
#include "shell/MenuScene.h"
#include "shell/SettingStart.h"
#include "shell/services/ControlSound.h"
#include "shell/services/PlayerData.h"
#include "ui/OnScheduler.h"
#include "ui/Scheduler.h"
#include "ui/UIManager.h"

using platform::GameObject;
using shell_test::Journal;

namespace {

// A panel that journals its hooks under its object's name.
class JournalPanel : public UIBaseOf<JournalPanel> {
public:
    // The hooks use the journal unchecked, so a panel made with the default null must never be
    // initialised or opened.
    explicit JournalPanel(Journal* journal = nullptr) : journal_(journal) {}
    void Init() override { journal_->push_back(gameObject().Name() + ":Init"); }
    void Open() override { journal_->push_back(gameObject().Name() + ":Open"); }

private:
    // Borrowed from the fixture, where it is declared after the engine and so destroyed before it:
    // a hook that runs while the engine is torn down must not write here.
    Journal* journal_;
};

class BootrapTest : public shell_test::ShellFixture {
protected:
    // A boot scene of the boot object alone, with a panel manager holding two journaling
    // panels under the names boot opens.
    void LoadJournalBoot() {
        // Index 10 keeps clear of 0, 1 and 2, which the fixture has registered, so boot can still
        // go on to the counting play scene.
        engine.RegisterScene(10, "boot", [this](platform::Scene&) {
            GameObject* bootrap = GameObject::Create(Bootrap::kObjectName);
            bootrap->AddComponent<Bootrap>();
            auto* manager = GameObject::Create("UIManager", bootrap)->AddComponent<UIManager>();
            for (const char* name : {"HintUI", "RedpacketMainUI"}) {
                GameObject* panel = GameObject::Create(name, bootrap);
                panel->SetActive(false);
                manager->UIList.push_back(panel->AddComponent<JournalPanel>(&journal));
            }
        });
        engine.LoadScene(10);
    }
};

}  // namespace

TEST_F(BootrapTest, TheFirstFrameRunsTheBootStepsInOrder) {
    // A value other than the expected 60, so the "60 fps" in the journal can only come from boot
    // setting the rate before analytics starts.
    platform::Time::targetFrameRate = 30;
    // These replace the fixture's answers for a new player (0 and false), so the values checked in
    // PlayerData must have come through the bridge.
    service.Answer("getBeansAmount", int32_t{4321});
    service.Answer("isWithdrawRedotShow", true);
    LoadJournalBoot();
    EXPECT_TRUE(journal.empty()) << "nothing runs at creation";

    Frames(1);
    const Journal expected = {
        "analytics:Initialize at 60 fps",  // the frame rate is set first
        "Player.currentActivity",          // the bridge reads the activity,
        "TQBusiSdk.getBeansAmount()",      // then the player data asks it
        "TQBusiSdk.isWithdrawRedotShow()",
        "HintUI:Init",
        "HintUI:Open",
        "RedpacketMainUI:Init",
        "RedpacketMainUI:Open",
    };
    // The whole journal is compared, so an extra, missing or swapped step fails, and so would a
    // play scene already built in this first frame.
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(PlayerData::Instance().Beans(), 4321);
    EXPECT_TRUE(PlayerData::Instance().RedpackedPointState());

    // Then the play scene, loaded asynchronously over the next frames, once.
    Frames(5);
    EXPECT_EQ(ActiveScene(), 1);
    EXPECT_EQ(playScenesBuilt, 1);
    EXPECT_EQ(journal.back(), "scene 1 built");
}

TEST_F(BootrapTest, StepsTheSchedulerOnceAFrameInEveryScene) {
    LoadJournalBoot();
    int steps = 0;
    const OnScheduler counter(&steps, [&steps] { ++steps; });
    Scheduler::Instance().AddUpdator(counter);
    Frames(10);  // across the load of the play scene
    // The callback holds a reference to the local counter, while the scheduler is reached through
    // a global instance: it has to be removed before the test returns.
    Scheduler::Instance().RemoveUpdator(counter);
    EXPECT_EQ(ActiveScene(), 1);
    // Ten frames, ten steps: a scheduler stepped twice in a frame would give more, a frame lost to
    // the scene load fewer.
    EXPECT_EQ(steps, 10);
    EXPECT_NE(GameObject::Find(Bootrap::kObjectName), nullptr) << "the boot object outlives the load";
}

TEST_F(BootrapTest, TheBootSceneKeepsItsServicesThroughEverySceneChange) {
    engine.LoadScene(BootScene::kBuildIndex);
    Frames(5);
    ASSERT_EQ(ActiveScene(), 1);
    engine.LoadScene(MenuScene::kBuildIndex);
    Frames(1);
    ASSERT_EQ(ActiveScene(), 2);

    EXPECT_NE(GameObject::Find("Bootrap/UIManager"), nullptr);
    EXPECT_NE(GameObject::Find("Bootrap/RemoteSettingsHandler"), nullptr);
    EXPECT_TRUE(RemoteSettingsHandler::remoteSettingsHandler);
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_TRUE(UIManager::Instance()->IsOpening(HintUI::NAME)) << "opened at boot, never closed";
    EXPECT_TRUE(ControlSound::instance);
    EXPECT_NE(GameObject::Find(TQSdkCallback::kObjectName), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<Bootrap>().size(), 1u);
    // Loading the menu must not set boot going again, so the count stays at the one play scene
    // built after the first load.
    EXPECT_EQ(playScenesBuilt, 1) << "boot loads the play scene once";
}

TEST_F(BootrapTest, AnOpenLevelOfTheMapLeadsToPlayThroughTheLoadingPanel) {
    engine.LoadScene(BootScene::kBuildIndex);
    Frames(5);
    // Stored before the menu is loaded. With 3 here the test expects level 3 to be open and level
    // 4 locked.
    platform::Prefs().SetInt("b", 3);
    engine.LoadScene(MenuScene::kBuildIndex);
    Frames(1);
    ASSERT_EQ(ActiveScene(), 2);
    // Find passes over inactive objects, so null here means switched off, and the same call after
    // the press shows the panel was switched on.
    EXPECT_EQ(GameObject::Find("PanelLoading"), nullptr) << "the loading panel starts switched off";

    GameObject* row = GameObject::Find("00000");
    ASSERT_NE(row, nullptr) << "row 0 of the map is built";
    // Slots count from 0 and levels from 1: Slot3 is level 4, Slot2 is level 3.
    auto* locked = row->FindChild("Slot3/Cell")->GetComponent<platform::Button>();
    EXPECT_FALSE(locked->Press()) << "level 4 is locked";
    auto* open = row->FindChild("Slot2/Cell")->GetComponent<platform::Button>();
    ASSERT_TRUE(open->Press());
    EXPECT_EQ(GameControllView::LevelPlaying(), 3);
    EXPECT_EQ(sound->PlayCount(sound->FindClip("soundButton")), 1) << "the button sound";
    EXPECT_NE(GameObject::Find("PanelLoading"), nullptr);
    Frames(5);
    EXPECT_EQ(ActiveScene(), 1);
    // One play scene from boot and one from the press.
    EXPECT_EQ(playScenesBuilt, 2);
}

// Everything a player reads around the game is Chinese; only the menu's sound switch has
// fixed English words ("Sound On", "Sound Off").
TEST_F(BootrapTest, EveryWordAPlayerReadsIsChineseButTheSoundSwitch) {
    engine.LoadScene(BootScene::kBuildIndex);
    Frames(5);
    engine.LoadScene(MenuScene::kBuildIndex);
    Frames(1);
    ASSERT_EQ(ActiveScene(), 2);
    std::vector<platform::Text*> texts;
    // Boot's panels outlive their scene, so the persistent scene is searched along with the menu;
    // inactive children count too, since a closed panel is read once it opens.
    for (platform::Scene* scene : {engine.ActiveScene(), &engine.PersistentScene()})
        for (const auto& root : scene->Roots())
            root->GetComponentsInChildren(texts, /*includeInactive=*/true);
    // Without this floor an empty search would pass the loop below unnoticed.
    ASSERT_GT(texts.size(), 20u);
    int latin = 0;
    for (const platform::Text* text : texts) {
        const std::string& words = text->text;
        if (words == SettingStart::kSoundOnLabel || words == SettingStart::kSoundOffLabel) continue;
        // Two Latin letters in a row make an English word; "x5" and "1/9" are numbers.
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            // The cast matters: the bytes of Chinese text in UTF-8 may be negative as char, which
            // isalpha does not accept.
            if (std::isalpha(static_cast<unsigned char>(words[i])) &&
                std::isalpha(static_cast<unsigned char>(words[i + 1]))) {
                // Not fatal, so one run names every offending text, each once because of the
                // break.
                ADD_FAILURE() << text->gameObject().Name() << " reads \"" << words << "\"";
                ++latin;
                break;
            }
        }
    }
    EXPECT_EQ(latin, 0);
}
