/*
 * Checks what SdkParams asks of the service for each kind of reward and what it hands back. The
 * first test drives a table of getters over the recording service and reads the calls from the
 * shared journal. The other two cover the empty outcomes: a service that has no offer, and an
 * engine in which no bridge was set up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "RewardTestKit.h"
#include "platform/foundation/Log.h"
#include "reward/SdkParams.h"

using namespace reward_test;

namespace {

using SdkParamsTest = ServiceFixture;

}  // namespace

TEST_F(SdkParamsTest, EachRewardAsksForItsOwnSourceId) {
    SdkParams* params = SdkParams::Instance();
    ASSERT_NE(params, nullptr);
    service.Answer("getRedPacketRewardConfig", std::string("{\"configId\":\"x\"}"));
    service.Answer("getBallHitReward", int32_t{25});
    struct Case {
        const char* reward;
        std::function<bool(SdkParams&)> ask;  // true when the reward came back
        std::string call;                     // what the service must hear for it
    };
    // The last two rows use the comma operator to return true whatever the getter gives, so for
    // them the journal is the real check.
    const Case cases[] = {
        {"box", [](SdkParams& p) { return p.GetBoxRewardCoin().has_value(); },
         "TQBusiSdk.getRedPacketRewardConfig(2)"},
        {"settlement", [](SdkParams& p) { return p.GetSettlementRewardCoin().has_value(); },
         "TQBusiSdk.getRedPacketRewardConfig(3)"},
        {"star", [](SdkParams& p) { return p.GetStarRewardCoin().has_value(); },
         "TQBusiSdk.getRedPacketRewardConfig(10)"},
        {"ball hit", [](SdkParams& p) { return p.GetBallRewardCoin() == 25; },
         "TQBusiSdk.getBallHitReward()"},
        {"daily bonus", [](SdkParams& p) { return p.ShowDailyBonusPage(), true; },
         "TQSdk.startLocalPage(\"com.tarvel.android.sdk.DailyBonusActivity\")"},
        {"level stars", [](SdkParams& p) { return p.GetLevelStarReward(7, 2), true; },
         "TQBusiSdk.getLevelStarReward(7, 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        // Without this, a call left by an earlier row could satisfy the search below or trip the
        // check for foreign offers.
        journal.clear();
        EXPECT_TRUE(c.ask(*params));
        EXPECT_NE(std::find(journal.begin(), journal.end(), c.call), journal.end());
        // No offer of another source on the way.
        for (const std::string& call : journal) {
            // rfind with position 0 is a prefix test. For a row such as ball hit, whose own call
            // is not an offer request, any offer request at all fails here.
            if (call.rfind("TQBusiSdk.getRedPacketRewardConfig(", 0) == 0) {
                EXPECT_EQ(call, c.call);
            }
        }
    }
}

TEST_F(SdkParamsTest, NoOfferFromTheServiceIsNoRecord) {
    // The service answers with the JSON text null, not with an absent value, and the getter must
    // turn that into an empty optional.
    service.Answer("getRedPacketRewardConfig", std::string("null"));
    EXPECT_FALSE(SdkParams::Instance()->GetBoxRewardCoin());
}

// A plain TEST without the fixture, so nothing initialises a bridge. The two getters return an
// empty optional and 0, and together they log two lines.
TEST(SdkParamsWithoutBridge, LogsAndAnswersNothing) {
    platform::Engine engine;
    SdkParams* params = platform::GameObject::Create("Params")->AddComponent<SdkParams>();
    platform::LogCapture log;
    EXPECT_FALSE(params->GetSettlementRewardCoin());
    EXPECT_EQ(params->GetBallRewardCoin(), 0);
    EXPECT_EQ(log.Count("no reward service bridge"), 2);
}
