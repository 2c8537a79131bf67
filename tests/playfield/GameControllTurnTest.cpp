// The volley as the controller fires it: when each ball leaves after the release, the
// speed-up timers of a long volley, and the aim the slider gives.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayfieldFixture.h"
#include "platform/core/Time.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "playfield/BallControll.h"
#include "playfield/GameControll.h"
#include "tests/playfield/GameControllProbe.h"

namespace {

using platform::GameObject;
using platform::Time;
using platform::Vec2;

constexpr float kFrame = 1.0f / 60;

class TurnTest : public playfield_test::PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        // Its scene start finds no such level and sets nothing up: an empty board.
        GameControll::levelPlaying = 999;
        Frames(1);
        GameControll::totalBall = 3;
        controller->posBallFirst = {0, BallControll::kLaunchY};
        controller->endTurn = true;
        // The slider aims: straight up at its middle.
        GameObject* slider = GameObject::Create("Slider");
        slider->AddComponent<platform::RectTransform>();
        controller->slider = slider->AddComponent<platform::Slider>();
        controller->slider->SetValueWithoutNotify(0.5f);
        GameObject* x2 = GameObject::Create("x2");
        x2->AddComponent<platform::RectTransform>();
        x2->AddComponent<platform::Text>()->text = "x2";
        x2->SetActive(false);
        controller->x2 = x2;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    std::string Indicator() const { return controller->x2->GetComponent<platform::Text>()->text; }
    // Aims with the slider and lets go at the current frame's time.
    double Release() {
        controller->OnPointerDown();
        controller->OnPointerUp();
        return Time::time;
    }
    // The physics-step times at which the balls left, frame by frame until all are out.
    std::vector<double> Launches() {
        std::vector<double> at;
        for (int frame = 0; frame < 120 && controller->ballShooted < GameControll::totalBall; ++frame) {
            const int before = controller->ballShooted;
            Frames(1);
            if (controller->ballShooted > before) at.push_back(GameControllProbe(controller).previousTime);
        }
        return at;
    }
};

}  // namespace

TEST_F(TurnTest, EachBallLeavesAtTheFirstStepMoreThanAnEightiethOfASecondAfterThePreviousOrTheRelease) {
    // Releases at each phase of the 60 Hz frames against the 50 Hz steps.
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE(phase);
        Frames(phase + 1);
        const double released = Release();
        const std::vector<double> launches = Launches();
        ASSERT_EQ(launches.size(), 3u);
        EXPECT_GT(launches[0] - released, 0.08);
        EXPECT_LE(launches[0] - released, 0.08 + Time::kFixedDeltaTime + 1e-6)
            << "the first step more than 0.08 s after the release, not a later one";
        for (size_t i = 1; i < launches.size(); ++i)
            EXPECT_NEAR(launches[i] - launches[i - 1], 5 * Time::kFixedDeltaTime, 1e-4) << i;
        // Let the volley's routines go before the next release.
        controller->StopAllRoutines();
        controller->shotBall = false;
        controller->endTurn = true;
    }
}

TEST_F(TurnTest, ALongVolleySpeedsUpAtFiveSecondsAndAgainAtTwelve) {
    int raised = 0;
    GameControll::eventX2.Add(this, [&raised] { ++raised; });
    Release();
    Frames(static_cast<int>(4.9 / kFrame));
    EXPECT_EQ(BallControll::duplicate, 1);
    EXPECT_FALSE(controller->x2->ActiveSelf());
    Frames(static_cast<int>(0.2 / kFrame));
    EXPECT_EQ(BallControll::duplicate, 2);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(controller->x2->ActiveSelf()) << "the indicator shows at 5 s";
    EXPECT_EQ(Indicator(), "x2");
    controller->x2->SetActive(false);  // as it hides itself after a moment
    Frames(static_cast<int>(6.8 / kFrame));
    EXPECT_EQ(BallControll::duplicate, 2);
    Frames(static_cast<int>(0.2 / kFrame));
    EXPECT_EQ(BallControll::duplicate, 4) << "and the factor is 4 at 12 s";
    EXPECT_TRUE(controller->x2->ActiveSelf());
    EXPECT_EQ(Indicator(), "x4") << "the indicator shows the factor in force";
    EXPECT_EQ(raised, 2);
}

TEST_F(TurnTest, AVolleyOverWithinFiveSecondsNeverSeesTheIndicator) {
    int raised = 0;
    GameControll::eventX2.Add(this, [&raised] { ++raised; });
    Release();
    Frames(static_cast<int>(3 / kFrame));
    controller->EndTurn();  // the last ball is back
    Frames(static_cast<int>(10 / kFrame));
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(controller->x2->ActiveSelf());
    EXPECT_EQ(BallControll::duplicate, 1);
}

// The indicator belongs to its volley: once the balls are home it is gone, whether or not
// it would have hidden itself by then.
TEST_F(TurnTest, TheSpeedUpIndicatorGoesWithTheTurn) {
    Release();
    Frames(static_cast<int>(5.2 / kFrame));
    ASSERT_TRUE(controller->x2->ActiveSelf());
    controller->EndTurn();  // the last ball is back
    EXPECT_FALSE(controller->x2->ActiveSelf());
    Frames(static_cast<int>(8 / kFrame));
    EXPECT_FALSE(controller->x2->ActiveSelf()) << "and it does not come back for that volley";
}

TEST_F(TurnTest, TheSliderAimsFarLeftStraightUpAndFarRight) {
    const struct {
        float value;
        Vec2 direction;
    } cases[] = {{0, {-1, 0.1f}}, {0.5f, {0, 1}}, {1, {1, 0.1f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        controller->slider->SetValueWithoutNotify(c.value);
        controller->OnPointerDown();
        EXPECT_NEAR(GameControllProbe(controller).direction.x, c.direction.x, 1e-5);
        EXPECT_NEAR(GameControllProbe(controller).direction.y, c.direction.y, 1e-5);
        EXPECT_TRUE(GameControllProbe(controller).shootBySlider);
        GameControllProbe(controller).shootBySlider = false;
    }
}

TEST_F(TurnTest, MovingTheSliderWithoutAPressDoesNotAim) {
    const Vec2 before = GameControllProbe(controller).direction;
    controller->slider->SetValue(0.1f);  // raises the change, as a drag of the handle would
    controller->ShootBallBySlider();
    EXPECT_EQ(GameControllProbe(controller).direction, before);
    EXPECT_FALSE(GameControllProbe(controller).shootBySlider);
    EXPECT_EQ(controller->ballShooted, 0) << "no volley without a press and release";
}
