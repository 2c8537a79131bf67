// Numbers of the rules file and of the state file are brought into range when they are
// read, and the wallet's arithmetic is checked: no rule and no stored value can turn a
// payment negative or wipe a balance.
#include <sqlite3.h>

#include "StandInFixture.h"
#include "platform/foundation/Log.h"

using service::StandIn;
using service::testing::StandInTest;

namespace {

class Bounds : public StandInTest {};

// The offer is worth 200 and the claim pays 20000, which is 100 times the value and not 1e300
// times. Added to the 5000 at the start, that gives 25000.
TEST_F(Bounds, AHugeMultiplierPaysTheMostARewardMayBeAndKeepsTheBalance) {
    platform::LogCapture log;
    Install({{"start_beans", 5000},
             {"video_mode", "succeed"},
             {"offers", {{"3", {{"value", 200}, {"videovalue", 0}, {"doublevalue", 1e300}}}}}});
    EXPECT_TRUE(log.Contains("offers.3.doublevalue above")) << log.Text();
    const nlohmann::json offer = Offer(3);
    ASSERT_FALSE(offer.is_null());
    Claim(offer["configId"], true);
    Run(0.1);
    const auto answers = Answers();
    ASSERT_EQ(Actions(answers), (std::vector<std::string>{"redpacket_got", "beans_add_sync"}));
    EXPECT_EQ(answers[0].data["msg"], "恭喜获得20000金豆");
    EXPECT_EQ(Beans(), 25000);
}

// Each amount comes back as 10000000. The balance starts there, and the level star and ball hit
// calls add 10000000 each, which makes 30000000. The offer is only asked for and never claimed, so
// it adds nothing.
TEST_F(Bounds, AmountsAboveWhatAPaymentMayBeAreBroughtDown) {
    platform::LogCapture log;
    Install({{"start_beans", 2000000000},
             {"ball_hit", {{"amount", 2147483647}}},
             {"level_star_reward", {2147483647, 5, 5}},
             {"offers", {{"3", {{"value", 2147483647}, {"videovalue", 2147483647}}}}}});
    EXPECT_EQ(Beans(), 10000000);
    EXPECT_EQ(busi.CallStaticInt("getLevelStarReward", {4, 1}, -1), 10000000);
    EXPECT_EQ(Offer(3)["value"], 10000000);
    EXPECT_EQ(busi.CallStaticInt("getBallHitReward", {}, -1), 10000000);
    EXPECT_EQ(Beans(), 30000000);
    EXPECT_GE(log.Count("above 10000000"), 4) << log.Text();
}

TEST_F(Bounds, ABalanceAtTheLargestCountTakesMorePaymentsWithoutWrapping) {
    Install({{"start_beans", 100}});
    StandIn::Uninstall();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / StandIn::kStateFile).string().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "UPDATE numbers SET value = 9223372036854775807 WHERE key = 'beans'", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    Install();
    Claim(Offer(3)["configId"], false);
    const auto answers = Answers();
    ASSERT_EQ(Actions(answers), (std::vector<std::string>{"redpacket_got", "beans_add_sync"}));
    // The stored balance is the largest signed 64-bit number, so adding the payment without a
    // check would overflow.
    EXPECT_EQ(answers[1].data["userAmount"], 2147483647);  // the game's int, at its end
    EXPECT_EQ(Beans(), 2147483647);
}

}  // namespace

// An option costs 10000 beans per yuan, so 200000 yuan comes to 2000000000 and fits an int. The
// next option, 214749 yuan, would need 2147490000, just over the largest int of 2147483647. It is
// dropped together with the one of 1000000 yuan, not reduced.
TEST_F(Bounds, AWithdrawalOptionCostsNoMoreBeansThanTheGamesFieldHolds) {
    platform::LogCapture log;
    Install({{"withdraw_options",
              {{{"id", 1}, {"balance", 0.3}, {"type", 1}},
               {{"id", 2}, {"balance", 200000}, {"type", 2}},
               {{"id", 3}, {"balance", 214749}, {"type", 2}},
               {{"id", 4}, {"balance", 1000000}, {"type", 2}}}}});
    const nlohmann::json config =
        nlohmann::json::parse(busi.CallStaticString("getNewWithdrawConfig", {}, ""));
    std::vector<int> ids;
    for (const auto& option : config["withdrawConfigs"]) {
        ids.push_back(option["id"]);
        EXPECT_LE(option["redBeans"].get<int64_t>(), int64_t{2147483647}) << option.dump();
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(config["withdrawConfigs"][1]["redBeans"], 2000000000);
    EXPECT_EQ(log.Count("within 200000 yuan; dropped"), 2) << log.Text();
}
