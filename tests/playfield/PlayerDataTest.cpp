/*
 * Runs the player's stored prop numbers and the service-fed balance and red dot through reads,
 * writes and notifications. Prop values go through the preferences store on both read and write,
 * while balance and red dot are taken from the reward service by Initialize and changed later by
 * the Update calls. Callbacks and service calls are recorded in one shared journal, so a single
 * comparison shows what happened, in which order, and that nothing else did. The journal is
 * therefore cleared before a step whose effects are compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/foundation/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "shell/services/PlayerData.h"
#include "tests/reward/RewardTestKit.h"

using namespace reward_test;

namespace {

using PlayerDataTest = ServiceFixture;

// Journals every prop event under its name.
void ListenToPropEvents(Journal& journal) {
    PlayerData::event_fireChange.Add(&journal, [&journal] { journal.push_back("fire"); });
    PlayerData::event_IncreaseChange.Add(&journal, [&journal] { journal.push_back("increase"); });
    PlayerData::event_propNumChange.Add(&journal, [&journal] { journal.push_back("num"); });
    PlayerData::event_propCDChange.Add(&journal, [&journal] { journal.push_back("cd"); });
}

}  // namespace

TEST_F(PlayerDataTest, PropsLiveUnderTheirKeysClampAtZeroAndRaiseTheirEvent) {
    struct Row {
        const char* key;
        // Getter and setter are overloads of one name; the member pointer's type picks the right
        // one, which is why the rows below list the same name twice.
        int32_t (PlayerData::*get)() const;
        void (PlayerData::*set)(int32_t);
        const char* event;  // nullptr: the write raises nothing
    };
    const Row rows[] = {
        {"fireballnum", &PlayerData::mFireBallNum, &PlayerData::mFireBallNum, "num"},
        {"bombnum", &PlayerData::mBombBallNum, &PlayerData::mBombBallNum, "num"},
        {"increasenum", &PlayerData::mIncreaseBallNum, &PlayerData::mIncreaseBallNum, "num"},
        {"fireballcount", &PlayerData::mFireBallCount, &PlayerData::mFireBallCount, "fire"},
        {"bombcount", &PlayerData::mBomBallCount, &PlayerData::mBomBallCount, nullptr},
        {"increasecount", &PlayerData::mIncreaseBallCount, &PlayerData::mIncreaseBallCount, "increase"},
        {"fireballcd", &PlayerData::mFireBallCD, &PlayerData::mFireBallCD, "cd"},
        {"bombcd", &PlayerData::mBombBallCD, &PlayerData::mBombBallCD, "cd"},
        {"increasecd", &PlayerData::mIncreaseBallCD, &PlayerData::mIncreaseBallCD, "cd"},
    };
    PlayerData& data = PlayerData::Instance();
    ListenToPropEvents(journal);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // An empty journal is the expectation for a row without an event, so an unexpected event
        // fails as surely as a missing one.
        const Journal raised = row.event ? Journal{row.event} : Journal{};

        EXPECT_EQ((data.*row.get)(), 0) << "a missing key reads as 0";
        journal.clear();
        (data.*row.set)(3);
        EXPECT_EQ(platform::Prefs().GetInt(row.key), 3);
        EXPECT_EQ((data.*row.get)(), 3);
        EXPECT_EQ(journal, raised);

        // Stored only: a write behind the store's back is what the property reads.
        platform::Prefs().SetInt(row.key, 5);
        EXPECT_EQ((data.*row.get)(), 5);

        journal.clear();
        (data.*row.set)(-2);
        // The default of -1 tells a stored 0 from a missing key, which would read as -1.
        EXPECT_EQ(platform::Prefs().GetInt(row.key, -1), 0) << "below 0 is stored as 0";
        EXPECT_EQ(journal, raised) << "a clamped write still raises its event";

        // A damaged store's number reads within range, so one more cannot overflow.
        platform::Prefs().SetInt(row.key, INT32_MAX);
        // Clamping on read is what makes the next line's addition harmless: 99999 + 1 = 100000 is
        // cut back to 99999 on write, whereas INT32_MAX + 1 would overflow before the setter saw
        // it.
        EXPECT_EQ((data.*row.get)(), 99999);
        (data.*row.set)((data.*row.get)() + 1);
        EXPECT_EQ(platform::Prefs().GetInt(row.key), 99999);
    }
}

TEST_F(PlayerDataTest, InitializeTakesBalanceAndRedDotFromTheServiceSilently) {
    service.Answer("getBeansAmount", int32_t{48000});
    service.Answer("isWithdrawRedotShow", true);
    PlayerData& data = PlayerData::Instance();
    // Listeners are attached before Initialize on purpose, so a callback raised during it would
    // show up in the journal.
    data.OnBeansChange.Add(&journal, [this](int32_t n) { journal.push_back("beans:" + std::to_string(n)); });
    data.OnRedpackedPointChange.Add(&journal, [this](bool) { journal.push_back("redot"); });

    data.Initialize();
    EXPECT_EQ(data.Beans(), 48000);
    EXPECT_TRUE(data.RedpackedPointState());
    EXPECT_EQ(journal, (Journal{"TQBusiSdk.getBeansAmount()", "TQBusiSdk.isWithdrawRedotShow()"}))
        << "no change callback runs at initialisation";

    journal.clear();
    data.UpdateBeansNum(BeansAddData{200, 48200});
    data.UpdateRedpackedPointState(false);
    EXPECT_EQ(data.Beans(), 48200);
    EXPECT_FALSE(data.RedpackedPointState());
    EXPECT_EQ(journal, (Journal{"beans:48200", "redot"}));
}

TEST(PlayerDataWithoutBridge, InitializeLeavesBalanceAndRedDotAsTheyWere) {
    platform::Engine engine;
    PlayerData& data = PlayerData::Instance();
    // The second field is the new balance and the first the amount added: {0, 77} sets 77. Both
    // values differ from zero and false, so an Initialize that reset them would be noticed.
    data.UpdateBeansNum(BeansAddData{0, 77});
    data.UpdateRedpackedPointState(true);
    // Capturing starts after the updates, so the message found can only come from Initialize.
    platform::LogCapture log;
    data.Initialize();
    EXPECT_EQ(data.Beans(), 77);
    EXPECT_TRUE(data.RedpackedPointState());
    EXPECT_TRUE(log.Contains("no reward service bridge"));
}
