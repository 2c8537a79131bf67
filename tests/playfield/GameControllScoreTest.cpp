#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "tests/playfield/PlayfieldFixture.h"

using playfield_test::PlayfieldFixture;

namespace {

TEST(MaxScore, FirstFiveLevelsAreFixedAndLaterOnesFollowTheBricks) {
    struct Case {
        int32_t level, bricks, maxScore;
    };
    const Case cases[] = {
        {1, 50, 30}, {2, 0, 60}, {3, 99, 270}, {4, 7, 550},  {5, 0, 780},  {0, 10, 0},
        {-3, 10, 0}, {6, 0, 30}, {6, 10, 280}, {6, 11, 360}, {6, 13, 450}, {40, 1, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameControll::MaxScoreFor(c.level, c.bricks), c.maxScore) << c.level << "/" << c.bricks;
}

TEST(StarThresholds, SecondStarIsSevenTenthsOfTheMaximumTruncated) {
    EXPECT_EQ(GameControll::SecondStarScore(270), 189);
    EXPECT_EQ(GameControll::SecondStarScore(780), 546);
    EXPECT_EQ(GameControll::SecondStarScore(30), 21);
    for (int32_t max = 0; max <= 20000; ++max)
        ASSERT_EQ(GameControll::SecondStarScore(max), max * 7 / 10) << max;
}

class StarsTest : public PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        GameControll::evect_Star.Add(this, [this](int32_t s) { raised.push_back(s); });
        controller->maxScore = 270;
        controller->levelPlaying = 3;
    }
    int Reports(const std::string& star) const {
        return static_cast<int>(
            std::count(journal.begin(), journal.end(), "TQBusiSdk.getLevelStarReward(3, " + star + ")"));
    }
    std::vector<int32_t> raised;
};

TEST_F(StarsTest, FourPiecesInOneVolleyScoreOneHundredAndTheFirstStarComesAtTen) {
    controller->baseScore = 10;
    for (int i = 0; i < 4; ++i) controller->CalculateScore();
    EXPECT_EQ(controller->score, 100);
    EXPECT_EQ(controller->baseScore, 50);
    EXPECT_EQ(controller->star, 1);
    EXPECT_EQ(raised, (std::vector<int32_t>{1}));
    EXPECT_EQ(Reports("1"), 1);
}

TEST_F(StarsTest, OneStepCanAwardTheSecondAndThirdStarInOrder) {
    controller->score = 180;
    controller->star = 1;
    controller->baseScore = 100;
    platform::LogCapture log;
    controller->CalculateScore();
    EXPECT_EQ(controller->score, 280);
    EXPECT_EQ(controller->star, 3);
    EXPECT_EQ(raised, (std::vector<int32_t>{2, 3}));
    const std::string& text = log.Text();
    const size_t second = text.find("Can't find ui with name:RedpacketFlyUI1");
    const size_t third = text.find("Can't find ui with name:RedpacketFlyUI2");
    ASSERT_NE(second, std::string::npos) << text;
    ASSERT_NE(third, std::string::npos) << text;
    EXPECT_LT(second, third);
    EXPECT_EQ(Reports("2"), 1);
    EXPECT_EQ(Reports("3"), 1);
}

TEST_F(StarsTest, StarsJustBelowEachThresholdDoNotCome) {
    const struct {
        int32_t score, stars;
    } cases[] = {{9, 0}, {10, 1}, {188, 1}, {189, 2}, {269, 2}, {270, 3}};
    for (const auto& c : cases) {
        controller->star = 0;
        controller->score = c.score;
        controller->SetStar(true);
        EXPECT_EQ(controller->star, c.stars) << c.score;
    }
}

TEST_F(StarsTest, AResumedScoreShowsItsStarsWithoutPanelsEventsOrReports) {
    // The save had reached both stars: they were asked for in play.
    controller->score = 200;
    platform::Prefs().SetInt("d", 200);
    platform::Prefs().SetInt("g", controller->maxScore);
    platform::LogCapture log;
    controller->SetStar(true);
    EXPECT_EQ(controller->star, 2);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(log.Contains("RedpacketFlyUI"));
    EXPECT_EQ(Reports("1") + Reports("2"), 0);
}

}  // namespace
