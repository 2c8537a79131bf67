/*
 * Drives SdkParams over the recording service and reads the outcome from the journal, where each
 * service call stands as one line with its arguments. The fixture empties the journal after
 * set-up, so a test can compare the whole of it. The last test does without the fixture, to see
 * what is answered when no bridge exists.
 */
#include <gtest/gtest.h>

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
    // All three requests get this same answer, so only the source ids in the journal tell them
    // apart.
    service.Answer("getRedPacketRewardConfig", std::string("{\"configId\":\"x\"}"));
    service.Answer("getBallHitReward", int32_t{25});

    EXPECT_TRUE(params->GetBoxRewardCoin());
    EXPECT_TRUE(params->GetSettlementRewardCoin());
    EXPECT_TRUE(params->GetStarRewardCoin());
    EXPECT_EQ(params->GetBallRewardCoin(), 25);
    params->ShowDailyBonusPage();
    params->GetLevelStarReward(7, 2);

    EXPECT_EQ(journal, (Journal{
                           "TQBusiSdk.getRedPacketRewardConfig(2)",
                           "TQBusiSdk.getRedPacketRewardConfig(3)",
                           "TQBusiSdk.getRedPacketRewardConfig(10)",
                           "TQBusiSdk.getBallHitReward()",
                           "TQSdk.startLocalPage(\"com.tarvel.android.sdk.DailyBonusActivity\")",
                           "TQBusiSdk.getLevelStarReward(7, 2)",
                       }));
}

TEST_F(SdkParamsTest, NoOfferFromTheServiceIsNoRecord) {
    service.Answer("getRedPacketRewardConfig", std::string("null"));
    EXPECT_FALSE(SdkParams::Instance()->GetBoxRewardCoin());
}

// A plain TEST, so neither boot object nor bridge is created; each of the two calls adds its own
// log line.
TEST(SdkParamsWithoutBridge, LogsAndAnswersNothing) {
    platform::Engine engine;
    SdkParams* params = platform::GameObject::Create("Params")->AddComponent<SdkParams>();
    platform::LogCapture log;
    EXPECT_FALSE(params->GetSettlementRewardCoin());
    EXPECT_EQ(params->GetBallRewardCoin(), 0);
    EXPECT_EQ(log.Count("no reward service bridge"), 2);
}
