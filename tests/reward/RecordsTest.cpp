/*
 * Checks that the records exchanged with the service keep their JSON field names, by writing one
 * record and reading the others from literal texts. Each test stands alone: Json::Read fills a
 * record passed by reference and returns a result whose ok flag is asserted before the fields are
 * looked at. Numbers, strings, booleans and nested lists are covered.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Json.h"
#include "reward/bridge/AdConfig.h"
#include "reward/bridge/BeansAddData.h"
#include "reward/bridge/RedpacketGotData.h"
#include "reward/bridge/ToastData.h"
#include "reward/bridge/WithdrawCallBackData.h"
#include "reward/bridge/WithdrawConfigResponse.h"
#include "reward/bridge/WithdrawRecordResponse.h"

// The service names every field; a misspelt name in a record would silently read as its
// default, so each record is read from a text that sets every field to a non-default.

TEST(Records, AdConfigIsWrittenCompactInFieldOrder) {
    // The three values fill the members in declaration order, so reordering the struct's fields
    // would change both this record and the expected text.
    AdConfig config{"revive", "reward_video", "otherAD"};
    EXPECT_EQ(platform::Json::Write(config),
              "{\"ad_id\":\"revive\",\"ad_type\":\"reward_video\",\"ad_source\":\"otherAD\"}");
    AdConfig back;
    // The round trip reads back exactly what was written, so a name that differs between writing
    // and reading would leave ad_source empty.
    ASSERT_TRUE(platform::Json::Read(platform::Json::Write(config), back).ok);
    EXPECT_EQ(back.ad_source, "otherAD");
}

TEST(Records, MessageRecordsReadEveryFieldByName) {
    BeansAddData beans;
    ASSERT_TRUE(platform::Json::Read(R"({"addAmount":20,"userAmount":12020})", beans).ok);
    EXPECT_EQ(beans.addAmount, 20);
    EXPECT_EQ(beans.userAmount, 12020);

    RedpacketGotData got;
    // A code of 7 is used because 0 could not be told apart from a field that was not read. The
    // Chinese message also checks that non-ASCII text survives.
    ASSERT_TRUE(platform::Json::Read(R"({"code":7,"msg":"领取成功","configId":"c1"})", got).ok);
    EXPECT_EQ(got.code, 7);
    EXPECT_EQ(got.msg, "领取成功");
    EXPECT_EQ(got.configId, "c1");

    WithdrawCallBackData withdraw;
    ASSERT_TRUE(platform::Json::Read(R"({"code":3,"msg":"m","refresh":true})", withdraw).ok);
    EXPECT_EQ(withdraw.code, 3);
    EXPECT_EQ(withdraw.msg, "m");
    EXPECT_TRUE(withdraw.refresh);

    WxbindData bind;
    ASSERT_TRUE(platform::Json::Read(R"({"code":2,"msg":"b"})", bind).ok);
    EXPECT_EQ(bind.code, 2);
    EXPECT_EQ(bind.msg, "b");

    ToastData toast;
    ASSERT_TRUE(platform::Json::Read(R"({"msg":"t"})", toast).ok);
    EXPECT_EQ(toast.msg, "t");
}

TEST(Records, WithdrawRecordsReadNestedInOrder) {
    WithdrawRecordResponse response;
    // The second entry leaves out date, msg and info on purpose: reading must still succeed, and
    // the missing date must come out as an empty string.
    ASSERT_TRUE(platform::Json::Read(R"({"code":0,"msg":"x","data":[
        {"id":9,"date":"2024-05-01 10:30","amount":0.3,"status":6,"msg":"m","info":"审核中"},
        {"id":8,"amount":50,"status":1}]})",
                                     response)
                    .ok);
    ASSERT_EQ(response.data.size(), 2u);
    const WithdrawRecordData& first = response.data[0];
    EXPECT_EQ(first.id, 9);
    EXPECT_EQ(first.date, "2024-05-01 10:30");
    // 0.3 has no exact binary form, so the float is compared with a tolerance of a few units in
    // the last place.
    EXPECT_FLOAT_EQ(first.amount, 0.3f);
    EXPECT_EQ(first.status, 6);
    EXPECT_EQ(first.msg, "m");
    EXPECT_EQ(first.info, "审核中");
    // Ids 9 and 8 stand in descending order, which shows that the list keeps the order of the text
    // and is not sorted.
    EXPECT_EQ(response.data[1].id, 8);
    EXPECT_EQ(response.data[1].date, "");
}

TEST(Records, WithdrawConfigReadsBothLists) {
    WithdrawConfigResponse config;
    // The two lists hold different record types under different names; ids 1 and 4 differ so that
    // a mix-up between the lists would show.
    ASSERT_TRUE(platform::Json::Read(R"({
        "withdrawConfigs":[{"id":1,"balance":0.3,"type":1,"residue":2,"redBeans":3000,"daysUp":1}],
        "diamondConfigs":[{"id":4,"diamonds":10,"costRedBeans":500}]})",
                                     config)
                    .ok);
    ASSERT_EQ(config.withdrawConfigs.size(), 1u);
    const WithdrawData& option = config.withdrawConfigs[0];
    EXPECT_EQ(option.id, 1);
    EXPECT_FLOAT_EQ(option.balance, 0.3f);
    EXPECT_EQ(option.type, 1);
    EXPECT_EQ(option.residue, 2);
    EXPECT_EQ(option.redBeans, 3000);
    EXPECT_EQ(option.daysUp, 1);
    ASSERT_EQ(config.diamondConfigs.size(), 1u);
    EXPECT_EQ(config.diamondConfigs[0].id, 4);
    EXPECT_EQ(config.diamondConfigs[0].diamonds, 10);
    EXPECT_EQ(config.diamondConfigs[0].costRedBeans, 500);
}
