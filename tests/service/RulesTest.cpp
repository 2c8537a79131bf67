/*
 * Checks how the rules are put together from built-in values, the shipped JSON file and a player's
 * override. Two tests call Rules::Load directly with a shipped path and an override path, where an
 * empty path means there is none. The other installs the service and sees the merged rules through
 * its answers. Errors are counted too, because a bad override must be reported and yet not stop
 * the loading.
 */
#include "StandInFixture.h"
#include "platform/foundation/Log.h"
#include "service/Rules.h"

using platform::LogCapture;
using service::Rules;
using service::VideoMode;
using service::testing::StandInTest;

namespace {

class RulesFile : public StandInTest {};

}  // namespace

TEST_F(RulesFile, ShippedFileHoldsTheBuiltInRules) {
    LogCapture log;
    const Rules shipped = Rules::Load(std::string(VOLLEY_SOURCE_DIR) + "/data/service_rules.json", "");
    const Rules builtIn = Rules::Load("", "");  // logs that there is no file
    // The one error belongs to the second load, so the shipped file must load without any.
    EXPECT_EQ(log.ErrorCount(), 1);
    // Equal sizes, together with every built-in id being found in the shipped rules, mean that
    // both hold the same ids.
    ASSERT_EQ(shipped.offers.size(), builtIn.offers.size());
    for (const auto& [id, offer] : builtIn.offers) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(shipped.offers.contains(id));
        EXPECT_EQ(shipped.offers.at(id).value, offer.value);
        EXPECT_EQ(shipped.offers.at(id).videoValue, offer.videoValue);
        EXPECT_EQ(shipped.offers.at(id).cooldownSeconds, offer.cooldownSeconds);
        EXPECT_EQ(shipped.offers.at(id).dailyCap, offer.dailyCap);
    }
    ASSERT_EQ(shipped.withdrawOptions.size(), builtIn.withdrawOptions.size());
    // Compared by position, so the order of the options must match as well as their contents.
    for (size_t i = 0; i < shipped.withdrawOptions.size(); ++i) {
        EXPECT_EQ(shipped.withdrawOptions[i].id, builtIn.withdrawOptions[i].id);
        EXPECT_EQ(shipped.withdrawOptions[i].balance, builtIn.withdrawOptions[i].balance);
    }
    EXPECT_EQ(shipped.videoSeconds, builtIn.videoSeconds);
    EXPECT_EQ(shipped.levelStarReward, builtIn.levelStarReward);
}

TEST_F(RulesFile, PlayersOverrideWinsMemberByMember) {
    LogCapture log;
    Install({{"start_beans", 123},
             {"level_cheat_daily", "many"},  // does not fit: only this member is ignored
             {"video_mode", "fail"},
             {"offers", {{"3", {{"value", 7}}}, {"42", {{"value", 9}, {"type", 2}}}}},
             {"withdraw_options", {{{"id", 5}, {"balance", 2}, {"type", 2}}}}});
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("level_cheat_daily"));

    EXPECT_EQ(Beans(), 123);
    // The value "many" was dropped, so the shipped 3 stays in force.
    EXPECT_EQ(busi.CallStaticInt("getLevelCheatCount", {}, -1), 3);
    const nlohmann::json levelEnd = Offer(3);
    EXPECT_EQ(levelEnd["value"], 7);
    EXPECT_EQ(levelEnd["videovalue"], 1000);  // the rest of the source stays as shipped
    EXPECT_EQ(Offer(42)["value"], 9);         // a source of the player's own
    const nlohmann::json config =
        nlohmann::json::parse(busi.CallStaticString("getNewWithdrawConfig", {}, ""));
    ASSERT_EQ(config["withdrawConfigs"].size(), 1u);  // arrays are replaced whole
    // A balance of 2 costs 20000 beans, at 10000 beans for each unit of balance.
    EXPECT_EQ(config["withdrawConfigs"][0]["redBeans"], 20000);
}

TEST_F(RulesFile, DamagedOverrideLogsAndTheShippedRulesApply) {
    WriteFile(service::StandIn::kRulesFile, "{ not json");
    LogCapture log;
    // Loaded directly, so the one error counted can come only from reading the rules.
    const Rules rules = Rules::Load(std::string(VOLLEY_SOURCE_DIR) + "/data/service_rules.json",
                                    (dataDir / service::StandIn::kRulesFile).string());
    EXPECT_EQ(log.ErrorCount(), 1);
    // Both values are the shipped ones: nothing of the broken override is taken over.
    EXPECT_EQ(rules.offers.at(3).value, 200);
    EXPECT_EQ(rules.videoMode, VideoMode::Normal);
}
