/*
 * Pins down how breaking pieces turns into score, stars and the fill of the star bar. The plain
 * tests call the static formulas for the maximum score, the second star's threshold and the bar's
 * fill. The StarsTest cases drive a controller through CalculateScore or SetStar and watch the
 * star count, the star event, the log and the reported rewards. With the maximum of 270 used
 * throughout the fixture, the stars fall at 10, 189 and 270 points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/widgets/UiImage.h"
#include "playfield/EffectStar.h"
#include "tests/playfield/GameControllProbe.h"
#include "tests/playfield/PlayfieldFixture.h"

using playfield_test::PlayfieldFixture;

namespace {

// Levels 1 to 5 ignore the brick count, and level 0 or below gives 0. From level 6 the bricks
// decide, but not at one flat rate: going from 0 to 10 bricks adds 250, while the eleventh alone
// adds 80.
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

// The sweep compares with whole-number arithmetic, since a floating-point product landing just
// under a whole number would truncate one point too low. For 270 the threshold must be 189, not
// 188.
TEST(StarThresholds, SecondStarIsSevenTenthsOfTheMaximumTruncated) {
    EXPECT_EQ(GameControll::SecondStarScore(270), 189);
    EXPECT_EQ(GameControll::SecondStarScore(780), 546);
    EXPECT_EQ(GameControll::SecondStarScore(30), 21);
    for (int32_t max = 0; max <= 20000; ++max)
        ASSERT_EQ(GameControll::SecondStarScore(max), max * 7 / 10) << max;
}

// Sets up level 3 with a maximum of 270 after the base fixture has made the controller, and
// collects each raised star number in order.
class StarsTest : public PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        GameControll::evect_Star.Add(this, [this](int32_t s) { raised.push_back(s); });
        GameControllProbe(controller).maxScore = 270;
        controller->levelPlaying = 3;
    }
    // Matches the whole journal entry, with level 3 written into it, so a test that changes
    // levelPlaying would count nothing here.
    int Reports(const std::string& star) const {
        return static_cast<int>(
            std::count(journal.begin(), journal.end(), "TQBusiSdk.getLevelStarReward(3, " + star + ")"));
    }
    std::vector<int32_t> raised;
};

// Each break pays the current base score and then raises it by 10: 10 + 20 + 30 + 40 = 100,
// leaving the base at 50. The first star is reached by the first break, and the three later calls
// must not raise or report it again.
TEST_F(StarsTest, FourPiecesInOneVolleyScoreOneHundredAndTheFirstStarComesAtTen) {
    GameControllProbe(controller).baseScore = 10;
    for (int i = 0; i < 4; ++i) controller->CalculateScore();
    EXPECT_EQ(controller->score, 100);
    EXPECT_EQ(GameControllProbe(controller).baseScore, 50);
    EXPECT_EQ(controller->star, 1);
    EXPECT_EQ(raised, (std::vector<int32_t>{1}));
    EXPECT_EQ(Reports("1"), 1);
}

// 180 + 100 = 280 passes both 189 and 270 in one call. Starting at one star keeps the first from
// being awarded again.
TEST_F(StarsTest, OneStepCanAwardTheSecondAndThirdStarInOrder) {
    controller->score = 180;
    controller->star = 1;
    GameControllProbe(controller).baseScore = 100;
    platform::LogCapture log;
    controller->CalculateScore();
    EXPECT_EQ(controller->score, 280);
    EXPECT_EQ(controller->star, 3);
    EXPECT_EQ(raised, (std::vector<int32_t>{2, 3}));
    const std::string& text = log.Text();
    // The panels are not there to be found, so each request leaves a log line. The positions of
    // these lines show that the second star's panel is asked for before the third's.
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
        // Clears the count left by the previous case, so each score is judged from no stars.
        controller->star = 0;
        controller->score = c.score;
        controller->SetStar(true);
        EXPECT_EQ(controller->star, c.stars) << c.score;
    }
}

// Each star's score lies on its mark of the bar, the fill runs straight between marks.
TEST(StarBar, EachStarsScoreLiesOnItsMark) {
    // Half of the first star's 10 points fills half the way to its mark, 0.05 of 0.1. Scores
    // beyond the maximum stay at a full bar.
    const struct {
        int32_t score;
        float fill;
    } cases[] = {{0, 0}, {5, 0.05f}, {10, 0.1f}, {189, 0.7f}, {270, 1}, {400, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(GameControll::StarBarFill(c.score, 270), c.fill, 1e-5f) << c.score;
    // The fill must rise with each single point, so no score gained is invisible on the bar.
    for (int32_t score = 1; score <= 270; ++score)
        ASSERT_GT(GameControll::StarBarFill(score, 270), GameControll::StarBarFill(score - 1, 270)) << score;
    EXPECT_NEAR(GameControll::StarBarFill(30, 0), GameControll::kStarMarkAt[0], 1e-6f)
        << "no level: one star";
}

// Whatever the easing, a mark is lit exactly when the fill stands at it: the third star
// is not lit while the fill is still short of the end.
TEST_F(StarsTest, AStarMarkLightsWhenTheFillReachesIt) {
    auto* fill = platform::GameObject::Create("ImgRunStar")->AddComponent<platform::UiImage>();
    controller->imgRunStar = fill;
    platform::GameObject* marks[3];
    for (int i = 0; i < 3; ++i) {
        marks[i] = platform::GameObject::Create("effectStar" + std::to_string(i + 1));
        auto* effect = marks[i]->AddComponent<EffectStar>();
        effect->img = marks[i]->AddComponent<platform::UiImage>();
        effect->starOn = "star_on";
        effect->starOff = "star_off";
        // Puts the mark into its unlit state before the controller starts using it.
        effect->Reset();
    }
    controller->effectStar1 = marks[0];
    controller->effectStar2 = marks[1];
    controller->effectStar3 = marks[2];
    const auto lit = [&marks] {
        int n = 0;
        for (auto* mark : marks) n += mark->GetComponent<platform::UiImage>()->sprite == "star_on" ? 1 : 0;
        return n;
    };
    engine.Frame(1.0f / 60);  // the scene's start, which empties the bar
    ASSERT_EQ(lit(), 0);
    GameControllProbe(controller).baseScore = 270;
    controller->CalculateScore();  // one break worth the whole level
    EXPECT_EQ(controller->star, 3) << "the stars count at once";
    // Ten seconds of frames, enough for the fill to run to its end whatever its easing.
    for (int frame = 0; frame < 600; ++frame) {
        const float at = fill->fillAmount;
        // Works out the lit marks from the fill itself, so the test does not depend on the speed
        // of the animation. The margin of 0.002 lets a mark light when the fill is within a hair
        // of it.
        const int expected = at + 0.002f >= 1 ? 3 : at + 0.002f >= 0.7f ? 2 : at + 0.002f >= 0.1f ? 1 : 0;
        ASSERT_EQ(lit(), expected) << "fill " << at << " at frame " << frame;
        engine.Frame(1.0f / 60);
    }
    EXPECT_EQ(lit(), 3);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
}

TEST_F(StarsTest, AResumedScoreShowsItsStarsWithoutPanelsEventsOrReports) {
    // The save had reached both stars: they were asked for in play.
    controller->score = 200;
    // The stored score of 200 out of 270 lies past 189 but short of 270, so stars one and two
    // count as already given. They must show in the count without being raised, requested or
    // reported a second time.
    platform::Prefs().SetInt("d", 200);
    platform::Prefs().SetInt("g", GameControllProbe(controller).maxScore);
    platform::LogCapture log;
    controller->SetStar(true);
    EXPECT_EQ(controller->star, 2);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(log.Contains("RedpacketFlyUI"));
    EXPECT_EQ(Reports("1") + Reports("2"), 0);
}

}  // namespace
