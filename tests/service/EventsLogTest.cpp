#include "StandInFixture.h"
#include "platform/foundation/Log.h"
#include "platform/interop/Analytics.h"

using platform::LogCapture;
using namespace platform::interop;
using service::StandIn;
using service::testing::StandInTest;

namespace {

class EventsLog : public StandInTest {
protected:
    // Reads the file from its start on every call. A file that cannot be opened gives an empty
    // list, the same as an empty file, and a line that is not JSON throws and so fails the test.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir / StandIn::kEventsFile);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

}  // namespace

TEST_F(EventsLog, ReportsAndAnalyticsAreRecordedOneObjectALine) {
    Install();
    sdk.CallStatic("onEvent", {std::string("cashPopOpen")});
    sdk.CallStatic("onEvent", {std::string("PopOpen"), std::string(R"({"source":"3"})")});
    ad.CallStatic("onGameWindowShow", {101, 0});
    busi.CallStatic("reportLevel", {12});
    sdk.CallStatic("startLocalPage", {std::string("com.tarvel.android.sdk.DailyBonusActivity")});
    GetAnalytics().AdEvent(AdAction::RewardReceived, AdFormat::RewardedVideo, "Video", "1001");
    GetAnalytics().DesignEvent("AD:Success", 1.0);

    const auto lines = Lines();
    // A fatal check, because the lines are indexed by position below.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["source"], "TQSdk");
    EXPECT_EQ(lines[0]["call"], "onEvent");
    EXPECT_EQ(lines[0]["args"], nlohmann::json::array({"cashPopOpen"}));
    // The second argument is itself JSON text. It must be kept as a string, not unpacked into an
    // object.
    EXPECT_EQ(lines[1]["args"], nlohmann::json::array({"PopOpen", R"({"source":"3"})"}));
    EXPECT_EQ(lines[2]["args"], nlohmann::json::array({101, 0}));
    EXPECT_EQ(lines[3]["call"], "reportLevel");
    EXPECT_EQ(lines[4]["call"], "startLocalPage");
    EXPECT_EQ(lines[5]["source"], "analytics");
    EXPECT_EQ(lines[5]["args"], nlohmann::json::array({"RewardReceived", "RewardedVideo", "Video", "1001"}));
    EXPECT_EQ(lines[6]["args"], nlohmann::json::array({"AD:Success", 1.0}));
    // Nothing in this test moves the fixture's clock, so all lines carry the same time.
    for (const auto& line : lines) EXPECT_EQ(line["time"], service::UnixMilliseconds(now));

    EXPECT_TRUE(StandIn::IsDailyBonusPageOpen());
    EXPECT_EQ(StandIn::DailyBonusPageShowCount(), 1);
    StandIn::CloseDailyBonusPage();
    EXPECT_FALSE(StandIn::IsDailyBonusPageOpen());
}

// A refused call must leave no trace: no answer in the queue, no line in the file and no change to
// the 100000 beans.
TEST_F(EventsLog, CallsOfTheWrongSignatureAreRefusedAndNotRecorded) {
    Install({{"start_beans", 100000}});
    LogCapture log;
    busi.CallStatic("withdraw", {std::string("1")});
    busi.CallStatic("getRedPacketReward", {std::string("x")});
    sdk.CallStatic("onEvent", {1, 2, 3});
    // The true is the default passed in, returned because the call was refused. This one call
    // therefore logs twice, once for the refusal and once for the missing result. With the three
    // calls above, that makes five errors.
    EXPECT_TRUE(busi.CallStaticBool("hasRedBox", {int64_t{1}}, true));  // a long is not an int
    EXPECT_EQ(log.ErrorCount(), 5);  // four refusals, and the helper getting nothing back
    EXPECT_TRUE(log.Contains("withdraw takes (int), not (String)"));
    EXPECT_TRUE(Answers().empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Beans(), 100000);
}

// Every call the game makes reaches the log, the questions too: a test reads there
// whatever the game asked, in order.
TEST_F(EventsLog, EveryCallOfTheGameIsRecorded) {
    Install({{"start_beans", 100000}});
    busi.CallStatic("getRedPacketRewardConfig", {4});
    busi.CallStatic("getLevelStarReward", {3, 1});
    busi.CallStatic("withdraw", {1});
    busi.CallStatic("getWithdrawRecord", {0});
    busi.CallStatic("getBeansAmount", {});
    busi.CallStatic("hasRedBox", {2});
    ad.CallStatic("showAd", {std::string(R"({"ad_id":"1001","ad_type":"reward_video","ad_source":"x"})")});
    std::vector<std::string> calls;
    // Joins the name and the compact arguments into one text, so that getLevelStarReward with 3
    // and 1 reads getLevelStarReward[3,1]. A text argument keeps its quotes and has its inner
    // quotes escaped, as in the showAd entry.
    for (const auto& line : Lines()) calls.push_back(line["call"].get<std::string>() + line["args"].dump());
    // The whole list is compared, so a missing call, an extra one or a changed order fails.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "getRedPacketRewardConfig[4]",
                         "getLevelStarReward[3,1]",
                         "withdraw[1]",
                         "getWithdrawRecord[0]",
                         "getBeansAmount[]",
                         "hasRedBox[2]",
                         R"(showAd["{\"ad_id\":\"1001\",\"ad_type\":\"reward_video\",\"ad_source\":\"x\"}"])",
                     }));
}
