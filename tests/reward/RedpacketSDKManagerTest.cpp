/*
 * Checks the bridge between the game and the Java reward SDK against a fake service. A test sets
 * the fake's answer to a Java method, calls the bridge, then compares the returned value and the
 * text of the calls noted in the journal. The first tests cover how the bridge instance is found,
 * initialised and used too early; the later ones cover plain calls and the JSON answers that
 * become records. Tests on the fixture start with an initialised bridge, while the plain ones
 * build their own engine and boot object.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "RewardTestKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "reward/bridge/RedpacketSDKManager.h"

using namespace reward_test;
using platform::interop::Describe;
using platform::interop::Value;

namespace {

using BridgeTest = ServiceFixture;

}  // namespace

// A null result is not remembered: Instance() fails twice here, first with no boot object and then
// with an inactive one, and still succeeds once the object is active.
TEST(BridgeInstance, AttachesToTheActiveBootObjectAndOnlyThere) {
    platform::Engine engine;
    EXPECT_EQ(RedpacketSDKManager::Instance(), nullptr);

    platform::GameObject* bootrap = platform::GameObject::Create("Bootrap");
    bootrap->SetActive(false);
    EXPECT_EQ(RedpacketSDKManager::Instance(), nullptr) << "an inactive boot object is not found";

    bootrap->SetActive(true);
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(&bridge->gameObject(), bootrap);
    EXPECT_EQ(RedpacketSDKManager::Instance(), bridge);
    EXPECT_EQ(bootrap->Components().size(), 1u) << "a second Instance adds nothing";
}

// A bridge added by hand to another object wins over the boot object. Bootrap is created as well,
// so that Instance() has a place to attach a new bridge and the test can tell that it did not.
TEST(BridgeInstance, ABridgePlacedInTheSceneRecordsItself) {
    platform::Engine engine;
    platform::GameObject* holder = platform::GameObject::Create("SomewhereElse");
    RedpacketSDKManager* placed = holder->AddComponent<RedpacketSDKManager>();
    platform::GameObject::Create("Bootrap");
    EXPECT_EQ(RedpacketSDKManager::Instance(), placed);
}

TEST_F(BridgeTest, SecondInitializeMakesNoNewHandles) {
    EXPECT_TRUE(bridge->IsInitialized());
    // The count is already one when the test body starts, because the fixture has run the first
    // Initialize.
    EXPECT_EQ(service.player->fieldReads, 1) << "the activity is read once, at the first Initialize";
    bridge->Initialize();
    EXPECT_EQ(service.player->fieldReads, 1);
    EXPECT_TRUE(journal.empty());
}

// This is a plain TEST because the fixture would hand over a bridge that is already initialised.
// Each of the three calls returns its type's empty answer (0, false, no record) and logs one
// error.
TEST(BridgeCalls, BeforeInitializeReachNothingAndAnswerDefaults) {
    platform::Engine engine;
    // Declared before the service, which receives its address, so the journal is destroyed after
    // it.
    Journal journal;
    FakeService service(&journal);
    platform::GameObject::Create("Bootrap");
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    platform::LogCapture log;
    EXPECT_EQ(bridge->getBeansAmount(), 0);
    EXPECT_FALSE(bridge->hasRedBox(1));
    EXPECT_FALSE(bridge->getRedPacketRewardConfig(3).has_value());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.ErrorCount(), 3);
}

// Each operation: one static call on the right class, with the Java argument types in
// order, and the answer handed back unchanged (or converted where the caller needs it).
TEST_F(BridgeTest, EachOperationMakesExactlyItsOneCall) {
    // One row per operation or overload, plus extra rows for getCDRewardCD that pin down its
    // narrowing. Java answers with 64 bits and the bridge keeps the low 32: 2^32 + 5 comes back as
    // 5, and 2^31 comes back as -2147483648.
    struct Row {
        const char* method;  // the Java method answered
        Value answer;
        // Wraps the operation so that all rows have one signature; an operation returning void
        // yields an empty Value instead.
        std::function<Value(RedpacketSDKManager&)> run;
        // Journal form: class, method and arguments, with strings in quotes and no escaping of
        // quotes inside them, as the showAd row shows.
        std::string call;
        std::string result;  // Describe of what the operation returned
    };
    // What Describe gives for an empty Value, and so the expected result of the operations that
    // return nothing.
    const std::string none = "void";
    // clang-format off
    const Row rows[] = {
        {"bindUserInfo", std::string("bound"), [](auto& b) { return Value(b.bindUserInfo("u1")); }, "TQSdk.bindUserInfo(\"u1\")", "\"bound\""},
        {"onEvent", {}, [](auto& b) { b.onEvent("cashPopOpen"); return Value(); }, "TQSdk.onEvent(\"cashPopOpen\")", none},
        {"onEvent", {}, [](auto& b) { b.onEvent("PopOpen", "{}"); return Value(); }, "TQSdk.onEvent(\"PopOpen\", \"{}\")", none},
        {"startLocalPage", {}, [](auto& b) { b.startLocalPage("page"); return Value(); }, "TQSdk.startLocalPage(\"page\")", none},
        {"onGameLoadOver", {}, [](auto& b) { b.onGameLoadOver(); return Value(); }, "TQSdk.onGameLoadOver()", none},
        {"showAd", {}, [](auto& b) { b.showAd("{\"ad_id\":\"1\"}"); return Value(); }, "TQAdSdk.showAd(\"{\"ad_id\":\"1\"}\")", none},
        {"onGameWindowShow", {}, [](auto& b) { b.onGameWindowShow(101, 0); return Value(); }, "TQAdSdk.onGameWindowShow(101, 0)", none},
        {"onGameWindowClose", {}, [](auto& b) { b.onGameWindowClose(103, 0); return Value(); }, "TQAdSdk.onGameWindowClose(103, 0)", none},
        {"onGameWindowClose", {}, [](auto& b) { b.onGameWindowClose(202); return Value(); }, "TQAdSdk.onGameWindowClose(202)", none},
        {"getBeansAmount", int32_t{48000}, [](auto& b) { return Value(b.getBeansAmount()); }, "TQBusiSdk.getBeansAmount()", "48000"},
        {"isWithdrawRedotShow", true, [](auto& b) { return Value(b.isWithdrawRedotShow()); }, "TQBusiSdk.isWithdrawRedotShow()", "true"},
        {"getRedPacketReward", {}, [](auto& b) { b.getRedPacketReward("c7", true); return Value(); }, "TQBusiSdk.getRedPacketReward(\"c7\", true)", none},
        {"onRedPacketOpen", {}, [](auto& b) { b.onRedPacketOpen("c7"); return Value(); }, "TQBusiSdk.onRedPacketOpen(\"c7\")", none},
        {"onRedPacketClosed", {}, [](auto& b) { b.onRedPacketClosed("c7"); return Value(); }, "TQBusiSdk.onRedPacketClosed(\"c7\")", none},
        {"getBallHitReward", int32_t{30}, [](auto& b) { return Value(b.getBallHitReward()); }, "TQBusiSdk.getBallHitReward()", "30"},
        {"getRedBallRewardCD", int64_t{90}, [](auto& b) { return Value(b.getRedBallRewardCD()); }, "TQBusiSdk.getRedBallRewardCD()", "90"},
        {"getAirFloatRewardCD", int64_t{45}, [](auto& b) { return Value(b.getAirFloatRewardCD()); }, "TQBusiSdk.getAirFloatRewardCD()", "45"},
        {"getAirdropRewardCD", int64_t{120}, [](auto& b) { return Value(b.getAirdropRewardCD()); }, "TQBusiSdk.getAirdropRewardCD()", "120"},
        {"getCDRewardCD", int64_t{600}, [](auto& b) { return Value(b.getCDRewardCD()); }, "TQBusiSdk.getCDRewardCD()", "600"},
        {"getCDRewardCD", int64_t{(int64_t{1} << 32) + 5}, [](auto& b) { return Value(b.getCDRewardCD()); }, "TQBusiSdk.getCDRewardCD()", "5"},
        {"getCDRewardCD", int64_t{int64_t{1} << 31}, [](auto& b) { return Value(b.getCDRewardCD()); }, "TQBusiSdk.getCDRewardCD()", "-2147483648"},
        {"isBonusShow", true, [](auto& b) { return Value(b.isBonusShow()); }, "TQBusiSdk.isBonusShow()", "true"},
        {"getBonusAmount", std::string("0.3"), [](auto& b) { return Value(b.getBonusAmount()); }, "TQBusiSdk.getBonusAmount()", "\"0.3\""},
        {"isTaskOpen", true, [](auto& b) { return Value(b.IsTaskOpen()); }, "TQBusiSdk.isTaskOpen()", "true"},
        {"isRankingOpen", true, [](auto& b) { return Value(b.IsRankingOpen()); }, "TQBusiSdk.isRankingOpen()", "true"},
        {"openTaskRedPackage", {}, [](auto& b) { b.OpenTaskRedPackage(); return Value(); }, "TQBusiSdk.openTaskRedPackage()", none},
        {"openRanking", {}, [](auto& b) { b.OpenRanking(); return Value(); }, "TQBusiSdk.openRanking()", none},
        {"reportLevel", {}, [](auto& b) { b.reportLevel(12); return Value(); }, "TQBusiSdk.reportLevel(12)", none},
        {"hasRedBox", true, [](auto& b) { return Value(b.hasRedBox(12)); }, "TQBusiSdk.hasRedBox(12)", "true"},
        {"getLevelStarReward", int32_t{50}, [](auto& b) { return Value(b.getLevelStarReward(12, 3)); }, "TQBusiSdk.getLevelStarReward(12, 3)", "50"},
        {"getLevelCheatCount", int32_t{2}, [](auto& b) { return Value(b.getLevelCheatCount()); }, "TQBusiSdk.getLevelCheatCount()", "2"},
        {"onLevelCheatUsed", {}, [](auto& b) { b.onLevelCheatUsed(); return Value(); }, "TQBusiSdk.onLevelCheatUsed()", none},
        {"withdraw", {}, [](auto& b) { b.withdraw(4); return Value(); }, "TQBusiSdk.withdraw(4)", none},
        {"diamondExchange", {}, [](auto& b) { b.diamondExchange(5); return Value(); }, "TQBusiSdk.diamondExchange(5)", none},
        {"getWithdrawRecord", {}, [](auto& b) { b.getWithdrawRecord(0); return Value(); }, "TQBusiSdk.getWithdrawRecord(0)", none},
        {"isWXBind", true, [](auto& b) { return Value(b.isWXBind()); }, "TQBusiSdk.isWXBind()", "true"},
        {"wxBind", {}, [](auto& b) { b.wxBind(); return Value(); }, "TQBusiSdk.wxBind()", none},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.call);
        // All rows share one fixture, so without this the calls of earlier rows would fail the
        // whole-journal comparison below.
        journal.clear();
        service.Answer(row.method, row.answer);
        const Value result = row.run(*bridge);
        EXPECT_EQ(journal, Journal{row.call});
        EXPECT_EQ(Describe(result), row.result);
        // An empty answer replaces this row's one, so it cannot carry over to a later call of the
        // same method.
        service.Answer(row.method, {});
    }
}

// Having no record is normal for an empty answer, an empty text or the text null, and those stay
// silent. Text that does not parse, has the wrong shape or holds a wrongly typed field also gives
// no record but must leave an error in the log.
TEST_F(BridgeTest, RewardConfigTextBecomesARecordOrNone) {
    struct Row {
        Value answer;
        bool record;
        // True where the answer is malformed, as opposed to simply saying there is no offer.
        bool logged;
    };
    const Row rows[] = {
        {Value{}, false, false},
        {std::string(""), false, false},
        {std::string("null"), false, false},
        {std::string("{\"configId\":\"c3\""), false, true},                     // cut short
        {std::string("[1,2]"), false, true},                                    // not an object
        {std::string("{\"configId\":\"c3\",\"value\":\"ten\"}"), false, true},  // wrong type
        {int32_t{3}, false, true},                                              // not a text at all
        {std::string("{\"configId\":\"c3\"}"), true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Describe(row.answer));
        service.Answer("getRedPacketRewardConfig", row.answer);
        // A new capture for each row keeps the errors of one from counting for the next.
        platform::LogCapture log;
        std::optional<RedPacketReward> offer = bridge->getRedPacketRewardConfig(3);
        EXPECT_EQ(offer.has_value(), row.record);
        EXPECT_EQ(log.ErrorCount() > 0, row.logged);
    }

    service.Answer(
        "getRedPacketRewardConfig",
        std::string("{\"configId\":\"c3\",\"value\":600,\"videovalue\":1800,\"sourceId\":3,\"type\":3,"
                    "\"doublevalue\":1.5,\"extra\":true}"));
    std::optional<RedPacketReward> offer = bridge->getRedPacketRewardConfig(3);
    // A fatal check, since the lines below dereference the optional.
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->configId, "c3");
    EXPECT_EQ(offer->value, 600);
    EXPECT_EQ(offer->videovalue, 1800);
    EXPECT_EQ(offer->type, 3);
    EXPECT_DOUBLE_EQ(offer->doublevalue, 1.5);
    EXPECT_EQ(offer->rid, 0) << "a field missing from the text keeps its default";
    EXPECT_FALSE(offer->closeable);
}

// The null text again means no record. Inside the list a single bad option is dropped and the rest
// kept, while a list of the wrong type discards the whole record.
TEST_F(BridgeTest, WithdrawConfigTextBecomesARecordOrNone) {
    service.Answer("getNewWithdrawConfig", std::string("null"));
    EXPECT_FALSE(bridge->getNewWithdrawConfig());

    // The second option has no residue or daysUp and is still accepted, and the missing
    // diamondConfigs becomes an empty list.
    service.Answer(
        "getNewWithdrawConfig",
        std::string("{\"withdrawConfigs\":[{\"id\":1,\"balance\":0.3,\"type\":1,\"residue\":1,\"daysUp\":0},"
                    "{\"id\":2,\"balance\":50,\"type\":2}]}"));
    std::optional<WithdrawConfigResponse> config = bridge->getNewWithdrawConfig();
    ASSERT_TRUE(config);
    ASSERT_EQ(config->withdrawConfigs.size(), 2u);
    EXPECT_EQ(config->withdrawConfigs[1].id, 2);
    EXPECT_FLOAT_EQ(config->withdrawConfigs[0].balance, 0.3f);
    EXPECT_TRUE(config->diamondConfigs.empty());
    EXPECT_EQ(journal.back(), "TQBusiSdk.getNewWithdrawConfig()");

    // One option beyond the game's bean field is left out; the others stay on the screen.
    platform::LogCapture log;
    // A redBeans of 10000000000 lies beyond 2147483647, the 32-bit signed maximum, so option 2
    // goes. Option 3 then moves up to index 1 in the result, while the log's index 1 is the
    // position in the incoming text.
    service.Answer(
        "getNewWithdrawConfig",
        std::string("{\"withdrawConfigs\":[{\"id\":1,\"balance\":0.3,\"type\":1,\"redBeans\":3000},"
                    "{\"id\":2,\"balance\":1000000,\"type\":2,\"redBeans\":10000000000},"
                    "{\"id\":3,\"balance\":50,\"type\":2,\"redBeans\":500000}]}"));
    config = bridge->getNewWithdrawConfig();
    ASSERT_TRUE(config);
    ASSERT_EQ(config->withdrawConfigs.size(), 2u);
    EXPECT_EQ(config->withdrawConfigs[0].id, 1);
    EXPECT_EQ(config->withdrawConfigs[1].id, 3);
    EXPECT_EQ(log.Count("withdrawConfigs[1] left out"), 1) << log.Text();

    service.Answer("getNewWithdrawConfig", std::string("{\"withdrawConfigs\":7}"));
    EXPECT_FALSE(bridge->getNewWithdrawConfig());
    EXPECT_EQ(log.Count("taken as no record"), 1) << log.Text();
}
