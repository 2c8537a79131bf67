#include "StandInFixture.h"

using service::StandIn;
using service::testing::StandInTest;

namespace {

class Videos : public StandInTest {
protected:
    // The ad id doubles as the source, so the data of an answer can be compared whole against one
    // known string.
    void ShowAd(const std::string& adId) {
        ad.CallStatic(
            "showAd",
            {nlohmann::json{{"ad_id", adId}, {"ad_type", "reward_video"}, {"ad_source", adId}}.dump()});
    }
};

}  // namespace

TEST_F(Videos, NormalVideoPlaysInGameTimeThenCoolsDown) {
    Install();
    ShowAd("revive");
    auto answers = Answers();
    ASSERT_EQ(Actions(answers), (std::vector<std::string>{"ad_play"}));
    ASSERT_TRUE(StandIn::CurrentVideo());
    EXPECT_EQ(StandIn::CurrentVideo()->adId, "revive");

    ShowAd("1001");  // one video at a time
    answers = Answers();
    ASSERT_EQ(Actions(answers), (std::vector<std::string>{"ad_error"}));
    EXPECT_EQ(answers[0].data["ad_id"], "1001");

    // The extra hundredth keeps rounding in the summed 1/60 s steps from leaving the video just
    // short of its end. The refused 1001 request must not have disturbed the video: ad_over still
    // names revive.
    Run(5.01);
    answers = Answers();
    ASSERT_EQ(Actions(answers), (std::vector<std::string>{"ad_over"}));
    EXPECT_EQ(answers[0].data,
              (nlohmann::json{{"ad_id", "revive"}, {"ad_type", "reward_video"}, {"ad_source", "revive"}}));

    ShowAd("1002");  // 5 s of cool-down after a completed video
    EXPECT_EQ(Actions(Answers()), (std::vector<std::string>{"ad_cd"}));
    Advance(std::chrono::seconds(5));
    ShowAd("1002");
    EXPECT_EQ(Actions(Answers()), (std::vector<std::string>{"ad_play"}));
    // Closing before the end is answered with ad_error, not ad_over.
    StandIn::CloseVideo();
    EXPECT_EQ(Actions(Answers()), (std::vector<std::string>{"ad_error"}));
}

TEST_F(Videos, TestSwitchesForceTheOutcome) {
    struct Case {
        const char* mode;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"succeed", {"ad_play", "ad_over"}},
        {"fail", {"ad_play", "ad_error"}},
        {"cooldown", {"ad_cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The overrides file is truncated on each write, so a case's mode replaces the one before
        // it.
        Install({{"video_mode", c.mode}});
        ShowAd("redpacketbox");
        StandIn::CloseVideo();  // a video that must succeed cannot be closed
        Run(1.0 / 60.0);        // the forced outcome comes at the next frame
        EXPECT_EQ(Actions(Answers()), c.actions);
        EXPECT_FALSE(StandIn::CurrentVideo());
    }
}

TEST_F(Videos, RequestThatIsNotAnAdConfigGetsNoAnswer) {
    Install();
    ad.CallStatic("showAd", {std::string("not json")});
    // This one parses as JSON, but its ad_id is a number where a string is needed.
    ad.CallStatic("showAd", {std::string(R"({"ad_id": 5})")});
    EXPECT_TRUE(Answers().empty());
    EXPECT_FALSE(StandIn::CurrentVideo());
}
