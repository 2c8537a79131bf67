#include "StandInFixture.h"

using service::StandIn;
using service::testing::StandInTest;

namespace {

constexpr int kLevelEnd = 3;  // no cool-down in the shipped rules
constexpr int kAirdrop = 4;   // 30 a day

class Offers : public StandInTest {};

}  // namespace

TEST_F(Offers, OfferIsPaidOnceAndASecondClaimOnlyGetsAToast) {
    Install();
    nlohmann::json offer = Offer(kLevelEnd);
    ASSERT_FALSE(offer.is_null());
    EXPECT_EQ(offer["sourceId"], kLevelEnd);
    EXPECT_EQ(offer["value"], 200);
    EXPECT_EQ(offer["videovalue"], 1000);
    EXPECT_EQ(offer["type"], 3);
    EXPECT_EQ(offer["doublevalue"], 5.0);
    const std::string configId = offer["configId"];
    EXPECT_NE(Offer(kLevelEnd)["configId"], configId);  // every request is a fresh offer

    Claim(configId, false);
    auto answers = Answers();
    ASSERT_EQ(Actions(answers), (std::vector<std::string>{"redpacket_got", "beans_add_sync"}));
    EXPECT_EQ(answers[0].data["configId"], configId);
    EXPECT_FALSE(answers[0].data["msg"].get<std::string>().empty());
    EXPECT_EQ(answers[1].data["addAmount"], 200);
    EXPECT_EQ(answers[1].data["userAmount"], 200);

    Claim(configId, false);
    Claim(configId, true);
    answers = Answers();
    EXPECT_EQ(Actions(answers), (std::vector<std::string>{"toast", "toast"}));
    EXPECT_EQ(Beans(), 200);
    EXPECT_FALSE(StandIn::CurrentVideo());  // a paid offer starts no video either
}

TEST_F(Offers, UnknownOrExpiredOfferPaysNothing) {
    Install({{"offer_ttl_seconds", 60}});
    Claim("no-such-offer", false);
    const std::string configId = Offer(kLevelEnd)["configId"];
    Advance(std::chrono::seconds(61));
    Claim(configId, false);
    const auto answers = Answers();
    ASSERT_EQ(Actions(answers), (std::vector<std::string>{"toast", "toast"}));
    EXPECT_NE(answers[0].data["msg"], answers[1].data["msg"]);
    EXPECT_EQ(Beans(), 0);
}

TEST_F(Offers, SourceGivesNoOfferWhileCoolingDownOrCapped) {
    Install({{"offers", {{"4", {{"daily_cap", 2}, {"cooldown_seconds", 60}}}}}});
    EXPECT_EQ(busi.CallStaticLong("getAirdropRewardCD", {}, -1), 60);  // nothing paid yet: a whole cool-down

    Claim(Offer(kAirdrop)["configId"], false);
    EXPECT_TRUE(Offer(kAirdrop).is_null());
    Advance(std::chrono::seconds(45));
    EXPECT_EQ(busi.CallStaticLong("getAirdropRewardCD", {}, -1), 15);
    EXPECT_TRUE(Offer(kAirdrop).is_null());
    Advance(std::chrono::seconds(15));
    ASSERT_FALSE(Offer(kAirdrop).is_null());

    // Two offers taken before either is paid: both pay, the cap then stops the source.
    const std::string first = Offer(kAirdrop)["configId"];
    const std::string second = Offer(kAirdrop)["configId"];
    Claim(first, false);
    Claim(second, false);
    EXPECT_EQ(Beans(), 300);  // `first` reached the cap of 2, so `second` was refused
    Advance(std::chrono::hours(1));
    EXPECT_TRUE(Offer(kAirdrop).is_null());
    Advance(std::chrono::hours(24));
    EXPECT_FALSE(Offer(kAirdrop).is_null());
}

TEST_F(Offers, VideoClaimPaysOnlyWhenTheVideoIsWatchedToTheEnd) {
    Install();
    const std::string closedEarly = Offer(kLevelEnd)["configId"];
    Claim(closedEarly, true);
    ASSERT_TRUE(StandIn::CurrentVideo());
    EXPECT_DOUBLE_EQ(StandIn::CurrentVideo()->totalSeconds, 5.0);
    Run(2.0);
    EXPECT_NEAR(StandIn::CurrentVideo()->remainingSeconds, 3.0, 1e-6);
    StandIn::CloseVideo();
    EXPECT_FALSE(StandIn::CurrentVideo());
    EXPECT_EQ(Actions(Answers()), (std::vector<std::string>{"toast"}));
    EXPECT_EQ(Beans(), 0);

    // The offer was not spent: watched to the end, it pays the video amount.
    Claim(closedEarly, true);
    Run(4.9);
    EXPECT_TRUE(Answers().empty());
    Run(0.2);
    const auto answers = Answers();
    ASSERT_EQ(Actions(answers), (std::vector<std::string>{"redpacket_got", "beans_add_sync"}));
    EXPECT_EQ(answers[0].data["configId"], closedEarly);
    EXPECT_EQ(answers[1].data["userAmount"], 1000);
    EXPECT_FALSE(StandIn::CurrentVideo());
}

TEST_F(Offers, ClaimMustMatchTheOfferType) {
    Install();
    const std::string videoOnly = Offer(5)["configId"];   // type 1
    const std::string plainOnly = Offer(10)["configId"];  // type 2
    Claim(videoOnly, false);
    Claim(plainOnly, true);
    EXPECT_EQ(Actions(Answers()), (std::vector<std::string>{"toast", "toast"}));
    EXPECT_FALSE(StandIn::CurrentVideo());
    EXPECT_EQ(Beans(), 0);
}

// The cap is asked again when a video claim pays: a plain claim of another offer of the
// same source, made while the video played, may have used the day up.
TEST_F(Offers, VideoClaimIsRefusedWhenThePlainClaimDuringItReachedTheCap) {
    Install({{"offers", {{"3", {{"daily_cap", 1}}}}}});
    const std::string byVideo = Offer(kLevelEnd)["configId"];
    const std::string plain = Offer(kLevelEnd)["configId"];
    Claim(byVideo, true);
    ASSERT_TRUE(StandIn::CurrentVideo());
    Claim(plain, false);
    EXPECT_EQ(Actions(Answers()), (std::vector<std::string>{"redpacket_got", "beans_add_sync"}));
    Run(5.1);
    const auto answers = Answers();
    ASSERT_EQ(Actions(answers), (std::vector<std::string>{"toast"}));
    EXPECT_EQ(answers[0].data["msg"], "今日领取次数已达上限");
    EXPECT_EQ(Beans(), 200);
}

// Whatever order the claims of one offer come in, it pays once.
TEST_F(Offers, OneOfferPaysOnceWhateverTheOrderOfItsClaims) {
    const struct {
        const char* name;
        std::vector<bool> claims;  // playVideo of each claim, in order; the video plays out after each
    } cases[] = {
        {"plain, then video", {false, true}},
        {"video, then plain", {true, false}},
        {"video twice", {true, true}},
        {"plain twice", {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install();
        const int before = Beans();
        const std::string configId = Offer(kLevelEnd)["configId"];
        int paid = 0;
        for (bool video : c.claims) {
            Claim(configId, video);
            if (video) Claim(configId, false);  // a plain claim while its own video plays
            Run(5.1);
            for (const service::testing::Answer& answer : Answers())
                paid += answer.action == "redpacket_got" ? 1 : 0;
            Run(5.1);  // past the video cool-down
        }
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(Beans() - before, c.claims[0] ? 1000 : 200);
    }
}

TEST_F(Offers, OfferIntervalSpacesOffersOutWhetherPaidOrNot) {
    Install({{"offers", {{"7", {{"offer_interval_seconds", 60}, {"cooldown_seconds", 0}}}}}});
    EXPECT_TRUE(Offer(7).is_null()) << "the first request of a run starts the wait";
    Advance(std::chrono::seconds(59));
    EXPECT_TRUE(Offer(7).is_null());
    Advance(std::chrono::seconds(1));
    EXPECT_FALSE(Offer(7).is_null());
    Advance(std::chrono::seconds(30));
    EXPECT_TRUE(Offer(7).is_null()) << "not paid, and still spaced out";
    Advance(std::chrono::seconds(30));
    EXPECT_FALSE(Offer(7).is_null());
}

// Any source can be switched off by the rules, so a test can try every screen without an
// offer to show; the others go on giving theirs.
TEST_F(Offers, TheRulesSwitchAnySourceOff) {
    for (int source : {2, 3, 4, 5, 6, 7, 8, 10}) {
        SCOPED_TRACE(source);
        Install({{"offers", {{std::to_string(source), {{"enabled", false}}}}}});
        EXPECT_TRUE(Offer(source).is_null());
        const int other = source == kLevelEnd ? 2 : kLevelEnd;
        EXPECT_FALSE(Offer(other).is_null());
    }
}
