/*
 * Compares the exact service calls that each analytics function makes, as text in the fixture's
 * journal. Most functions go to TQSdk.onEvent, a finished level also goes to TQBusiSdk, and a
 * watched video goes to the analytics package alone. The last test runs without the bridge and
 * checks that events turn into log lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads_analytics/GameAnalyticMgr.h"
#include "platform/foundation/Log.h"
#include "tests/reward/RewardTestKit.h"

using namespace reward_test;

namespace {

using AnalyticsTest = ServiceFixture;

}  // namespace

// Run in order on one shared map: each data event must carry only its own member.
TEST_F(AnalyticsTest, EachEventReachesTheServiceUnderItsId) {
    struct Row {
        std::function<void()> send;
        Journal calls;
    };
    // The id sent may differ from the function's name, as with UsedFire and "clickfire".
    // TotalLevelFinish(12) makes two calls in a fixed order: the level goes as the text "12" in
    // the event data, then as the number 12 to reportLevel.
    const Row rows[] = {
        {GameAnalyticMgr::cashPopOpen, {"TQSdk.onEvent(\"cashPopOpen\")"}},
        {GameAnalyticMgr::cashPopClose, {"TQSdk.onEvent(\"cashPopClose\")"}},
        {GameAnalyticMgr::cashPopInBtnSucCli, {"TQSdk.onEvent(\"cashPopInBtnSucCli\")"}},
        {GameAnalyticMgr::cashPopInBtnFailCli, {"TQSdk.onEvent(\"cashPopInBtnFailCli\")"}},
        {GameAnalyticMgr::WX_BIND, {"TQSdk.onEvent(\"WX_BIND\")"}},
        {[] { GameAnalyticMgr::PopOpen("3"); }, {R"(TQSdk.onEvent("PopOpen", "{"source":"3"}"))"}},
        {[] { GameAnalyticMgr::PopClose("7"); }, {R"(TQSdk.onEvent("PopClose", "{"source":"7"}"))"}},
        {[] { GameAnalyticMgr::PopFree("2"); }, {R"(TQSdk.onEvent("PopFree", "{"source":"2"}"))"}},
        {GameAnalyticMgr::UsedFire, {"TQSdk.onEvent(\"clickfire\")"}},
        {GameAnalyticMgr::UsedBomb, {"TQSdk.onEvent(\"clickbomb\")"}},
        {GameAnalyticMgr::UsedInc, {"TQSdk.onEvent(\"clickdouble\")"}},
        {GameAnalyticMgr::UsedFullStar, {"TQSdk.onEvent(\"clickfullstars\")"}},
        {[] { GameAnalyticMgr::TotalLevelFinish(12); },
         {R"(TQSdk.onEvent("level", "{"source":"12"}"))", "TQBusiSdk.reportLevel(12)"}},
    };
    for (const Row& row : rows) {
        // Names the failing row by its first expected call, since all rows share one EXPECT.
        SCOPED_TRACE(row.calls.front());
        journal.clear();
        row.send();
        EXPECT_EQ(journal, row.calls);
    }
}

TEST_F(AnalyticsTest, WatchedVideoGoesToTheAnalyticsPackageOnly) {
    GameAnalyticMgr::SeeAdSucceed("1004");
    EXPECT_EQ(journal, (Journal{"analytics:AdEvent(RewardReceived, RewardedVideo, Video, 1004)",
                                "analytics:DesignEvent(AD:Success, 1)"}));
}

// No ServiceFixture here, so there is no bridge to call; two events must leave exactly two log
// lines and must not crash.
TEST(AnalyticsWithoutBridge, EventsAreDroppedWithALine) {
    platform::Engine engine;
    platform::LogCapture log;
    GameAnalyticMgr::UsedFire();
    GameAnalyticMgr::PopOpen("3");
    EXPECT_EQ(log.Count("no reward service bridge"), 2);
}
