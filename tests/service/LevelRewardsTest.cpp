/*
 * Checks what the service pays and allows around levels: daily cheats, star rewards, ball hits and
 * red boxes. Each test installs its own rules and moves the fixture's clock by hand, so day
 * changes and cool-downs need no real waiting. Refusals come back as 0, while the -1 passed as
 * fallback would show that no value came back at all.
 */
#include "StandInFixture.h"

using service::testing::StandInTest;

namespace {

class LevelRewards : public StandInTest {};

}  // namespace

TEST_F(LevelRewards, CheatCountIsDailyAndResetsOnANewLocalDay) {
    Install();
    EXPECT_EQ(busi.CallStaticInt("getLevelCheatCount", {}, -1), 3);
    for (int i = 0; i < 4; ++i) busi.CallStatic("onLevelCheatUsed");  // one more than there is
    // The fourth use must not take the count below zero.
    EXPECT_EQ(busi.CallStaticInt("getLevelCheatCount", {}, -1), 0);

    Advance(std::chrono::hours(11));  // 23:00, still the same day
    EXPECT_EQ(busi.CallStaticInt("getLevelCheatCount", {}, -1), 0);
    Advance(std::chrono::hours(2));  // 01:00 the next day
    EXPECT_EQ(busi.CallStaticInt("getLevelCheatCount", {}, -1), 3);
    busi.CallStatic("onLevelCheatUsed");
    EXPECT_EQ(busi.CallStaticInt("getLevelCheatCount", {}, -1), 2);
}

TEST_F(LevelRewards, StarRewardIsCreditedOncePerLevelAndStar) {
    Install();
    struct Case {
        int level, star, paid;
    };
    const Case cases[] = {
        {1, 1, 50}, {1, 1, 0}, {1, 2, 100}, {1, 3, 200}, {2, 1, 50}, {1, 3, 0}, {2, 4, 0}, {2, 0, 0},
    };
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " star " + std::to_string(c.star));
        EXPECT_EQ(busi.CallStaticInt("getLevelStarReward", {c.level, c.star}, -1), c.paid);
        total += c.paid;
        // Answers() also empties the queue, so each round counts only its own answers.
        const auto answers = Answers();
        // Only a credit tells the game about its new balance.
        ASSERT_EQ(answers.size(), c.paid > 0 ? 1u : 0u);
        if (c.paid > 0) {
            EXPECT_EQ(answers[0].data["userAmount"], total);
        }
    }
    // The four paid cases add up to 50 + 100 + 200 + 50; the repeats and the stars 4 and 0 add
    // nothing.
    EXPECT_EQ(Beans(), 400);
}

TEST_F(LevelRewards, BallHitPaysThenRestsForItsCooldown) {
    Install({{"ball_hit", {{"daily_cap", 2}}}});
    EXPECT_EQ(busi.CallStaticInt("getBallHitReward", {}, -1), 10);
    EXPECT_EQ(busi.CallStaticInt("getBallHitReward", {}, -1), 0);
    EXPECT_EQ(busi.CallStaticLong("getRedBallRewardCD", {}, -1), 3);
    Advance(std::chrono::seconds(3));
    EXPECT_EQ(busi.CallStaticInt("getBallHitReward", {}, -1), 10);
    Advance(std::chrono::seconds(3));
    // The cool-down of 3 seconds is over again, so only the cap can be the reason for this 0.
    EXPECT_EQ(busi.CallStaticInt("getBallHitReward", {}, -1), 0);  // the day's cap of 2
    EXPECT_EQ(Beans(), 20);
}

TEST_F(LevelRewards, RedBoxOnTheLevelsTheRulesName) {
    Install({{"red_box_first_level", 3}, {"red_box_every", 2}});
    std::vector<bool> boxes;
    // With first level 3 and a step of 2, boxes fall on 3, 5 and 7; levels 1 and 2 come before the
    // first.
    for (int level = 1; level <= 7; ++level)
        boxes.push_back(busi.CallStaticBool("hasRedBox", {level}, false));
    EXPECT_EQ(boxes, (std::vector<bool>{false, false, true, false, true, false, true}));
}
