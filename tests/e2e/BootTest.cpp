/*
 * Drives the whole game by script and checks the start into play, the service's messages, rewarded
 * videos and the refusal of malformed commands. The tests share a shape: a fresh data folder, a
 * script handed to e2e::Volley, then checks on what came out. Each snapshot or show command prints
 * one JSON line, so lines[n] belongs to the n-th such command counted from 0, and adding or moving
 * one shifts the indices. Where lines are read, their count is asserted first; log messages are
 * looked for in the error output.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "VolleyProcess.h"

// The real game from its boot scene, headless, with the real service stand-in.
namespace {

// The boot object's first frame, the load of the play scene and a little more.
constexpr const char* kBooted = "wait 5\n";

}  // namespace

TEST(Boot, BootsIntoPlayWithTheBalanceOfTheService) {
    auto dir = e2e::FreshDir("boot");
    // Below every withdrawal option: no red dot yet.
    std::ofstream(dir / "service_rules.json") << R"({"start_beans": 1234})";
    // The rules file is already closed here, as its unnamed stream ends with the statement above,
    // so the game finds the start balance at boot. The first snapshot has to come this early,
    // while the boot scene is still up.
    auto run = e2e::Volley(dir, "",
                           "wait 1\n"
                           "snapshot\n"
                           "wait 4\n"
                           "snapshot\n"
                           R"(sdk {"action":"beans_add_sync","jsonData":{"addAmount":66,"userAmount":1300}})"
                           "\n"
                           R"(sdk {"action":"withdraw_redot","jsonData":{}})"
                           "\n"
                           "wait 1\n"
                           "snapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto lines = e2e::JsonLines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0]["scene"], 0) << "the boot scene comes first";
    EXPECT_EQ(lines[1]["scene"], 1) << "and leads straight into play";
    EXPECT_EQ(lines[1]["player"]["Beans"], 1234) << "the balance was read from the service at boot";
    EXPECT_EQ(lines[1]["player"]["RedpackedPointState"], false);
    // The message carries both the increment and the new total, and they agree: 1234 + 66 = 1300.
    EXPECT_EQ(lines[2]["player"]["Beans"], 1300) << "the service's envelope reached the receiver";
    EXPECT_EQ(lines[2]["player"]["RedpackedPointState"], true);
    // The bridge's Java calls all found their classes, the engine's player class included.
    EXPECT_EQ(run.err.find("com.volley.engine.GamePlayer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[error] interop"), std::string::npos) << run.err;
}

// The two waits bracket the 1.5 seconds: 1.2 s after the first look the hint must still be up, and
// at 1.2 + 0.4 = 1.6 s it must be gone. A change to the duration has to move both.
TEST(Boot, AServiceToastShowsAsAHintForOneAndAHalfSeconds) {
    auto dir = e2e::FreshDir("hint");
    auto run =
        e2e::Volley(dir, "",
                    std::string(kBooted) + R"(sdk {"action":"toast","jsonData":{"msg":"金豆已到账 #1"}})"
                                           "\n"
                                           "wait 1\n"
                                           "show Bootrap/Canvas/HintUI/HintItem/Content\n"
                                           "waitsec 1.2\n"
                                           "show Bootrap/Canvas/HintUI/HintItem\n"
                                           "waitsec 0.4\n"
                                           "show Bootrap/Canvas/HintUI/HintItem\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto lines = e2e::JsonLines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0]["active"], true);
    EXPECT_EQ(lines[0]["text"], "金豆已到账 #1");
    EXPECT_EQ(lines[1]["active"], true) << "still up 1.2 s later";
    EXPECT_EQ(lines[2]["active"], false) << "gone after 1.5 s of game time";
}

TEST(Boot, ARewardedVideoWatchedToTheEndSucceedsWithItsScene) {
    auto dir = e2e::FreshDir("video");
    auto run = e2e::Volley(dir, "",
                           std::string(kBooted) +
                               "ad 1001\n"
                               "wait 2\n"
                               "show VideoOverlay/Screen\n"
                               "show VideoOverlay/Screen/Countdown\n"
                               "snapshot\n"
                               "show VideoOverlay/Screen/Ad\n"
                               "waitsec 6\n"
                               "show VideoOverlay/Screen\n"
                               "snapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto lines = e2e::JsonLines(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    EXPECT_EQ(lines[0]["active"], true) << "the stand-in's overlay is up while the video plays";
    EXPECT_EQ(lines[0]["visible"], true);
    EXPECT_EQ(lines[1]["text"], "5") << "its countdown in whole seconds";
    EXPECT_EQ(lines[2]["ads"]["video"]["adId"], "1001");
    EXPECT_TRUE(lines[2]["ads"]["succeeded"].empty());
    EXPECT_EQ(lines[3]["text"], "看完视频获得火球") << "what the video pays for, not an id";
    EXPECT_EQ(lines[4]["active"], false) << "and gone once the video ended";
    EXPECT_EQ(lines[5]["ads"]["succeeded"], nlohmann::json::array({"1001"}));
    EXPECT_TRUE(lines[5]["ads"]["failed"].empty());
    EXPECT_NE(run.err.find("rewarded video succeeded: 1001"), std::string::npos) << run.err;
}

TEST(Boot, ClosingTheVideoEarlyFailsItInstead) {
    auto dir = e2e::FreshDir("close");
    // Closing after 1 s falls well inside the countdown that the test above sees at 5, so the
    // video has not ended by itself. The word "other" is the optional second argument of ad, and
    // only "revive" turns up in the failed list.
    auto run = e2e::Volley(dir, "",
                           std::string(kBooted) +
                               "ad revive other\n"
                               "waitsec 1\n"
                               "click VideoOverlay/Screen/Close\n"
                               "wait 2\n"
                               "show VideoOverlay/Screen\n"
                               "snapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto lines = e2e::JsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0]["active"], false);
    EXPECT_EQ(lines[1]["ads"]["failed"], nlohmann::json::array({"revive"}));
    EXPECT_TRUE(lines[1]["ads"]["succeeded"].empty());
    EXPECT_TRUE(lines[1]["ads"]["video"].is_null());
}

TEST(Boot, MalformedAutomationCommandsStopTheScript) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"ad\n", "script line 1: ad: needs SCENE [other]"},
        {"ad 1001 maybe\n", "script line 1: ad: needs SCENE [other]"},
    };
    for (const Case& c : cases) {
        auto dir = e2e::FreshDir("badauto");
        auto run = e2e::Volley(dir, "", c.script);
        EXPECT_NE(run.status, 0) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}
