#include <cmath>

#include "PiecesFixture.h"
#include "platform/core/Behaviour.h"

using namespace pieces_test;
using platform::Vec2;

namespace {

// Runs routines handed to it, as the controller runs CheckEndTurn.
class RoutineHost : public platform::BehaviourOf<RoutineHost> {};

class BallTest : public PiecesTest {
protected:
    // The floor of the board, tagged as the balls expect.
    GameObject* Bottom(float y = -6.0f) {
        GameObject* bottom = Wall("Bottom", {0, y}, {20, 1});
        bottom->SetTag("bottom");
        return bottom;
    }
    // A volley of n balls, all launched and none to come.
    void Launched(int n) {
        // Two members share a name: controller->ballEnd is the flag that the turn is over,
        // BallControll::ballEnd the count of balls that came home. Only the flag is cleared here,
        // so a second volley in one test has to reset the count itself.
        controller->ballShooted = n;
        controller->shotBall = false;
        controller->ballEnd = false;
    }
    // Stays 0 until CountEndTurns has added its handler, so a check for 0 means something only
    // after that call.
    int endTurnRaised = 0;
    void CountEndTurns() {
        BallControll::eventEndTurn.Add(this, [this] { ++endTurnRaised; });
    }
};

}  // namespace

TEST(BallControll, UnstickRules) {
    struct Row {
        Vec2 in, out;
    };
    // A component strictly between -0.5 and 0.5 is replaced by 1 if positive and by -1 if zero or
    // negative, which gives a flat bounce some slope. So {-5, -0.4} becomes {-5, -1}, while 0.5
    // stays. No row changes both components.
    const Row rows[] = {
        {{0.3f, 5}, {1, 5}},        // small positive x
        {{0, 5}, {-1, 5}},          // zero x: the second rule overrides the first
        {{-0.3f, 5}, {-1, 5}},      // small negative x
        {{5, 0.2f}, {5, 1}},        // small positive y
        {{5, 0}, {5, -1}},          // zero y
        {{-5, -0.4f}, {-5, -1}},    // small negative y
        {{0.2f, 0.2f}, {0.2f, 1}},  // both small: the y rule wins with the old x
        {{0, 0}, {0, -1}},         {{0.5f, -0.5f}, {0.5f, -0.5f}},  // the bounds are outside the rules
        {{3, -4}, {3, -4}},
    };
    for (const Row& row : rows) {
        const Vec2 got = BallControll::Unstick(row.in);
        EXPECT_EQ(got, row.out) << "in (" << row.in.x << ", " << row.in.y << ") out (" << got.x << ", "
                                << got.y << ")";
    }
}

TEST_F(BallTest, OnlyEveryFifthContactUnsticksAFlatBounce) {
    // Flat between two walls: y stays 0 through contacts 1 to 4, the fifth pushes it.
    Wall("Left", {-2.5f, 0}, {1, 10});
    Wall("Right", {2.5f, 0}, {1, 10});
    BallControll::direction = {1, 0};
    BallControll* ball = Ball({0, 0}, 10);
    int seen = 0;
    // The budget of 500 steps ends the loop if contacts stop being counted; the assertion after it
    // then reports the count instead of the test hanging.
    while (ball->touch < 5 && seen++ < 500) {
        Step();
        if (ball->touch < 5) {
            ASSERT_EQ(Velocity(ball).y, 0.0f) << "after contact " << ball->touch;
        }
    }
    ASSERT_EQ(ball->touch, 5);
    // The fifth contact finds y at 0, which the rule turns into -1. The other component keeps its
    // 10, because the rule replaces one component and does not rescale the vector.
    EXPECT_EQ(Velocity(ball).y, -1.0f);
    EXPECT_NEAR(std::fabs(Velocity(ball).x), 10.0f, 0.01f);
}

TEST_F(BallTest, LaunchUsesForceAndSpeedFactorAndSpeedUpDoublesBallsOut) {
    // This direction has length 1, so the measured speed is force times factor alone: 10 for the
    // first ball, 10 times 4 for the second.
    BallControll::direction = {0.6f, 0.8f};
    BallControll* early = Ball({-2, 0}, 10);
    // The factor is read at launch. Raising it now leaves the first ball at 10.
    BallControll::duplicate = 4;
    BallControll* late = Ball({2, 0}, 10);
    EXPECT_NEAR(Velocity(early).Length(), 10.0f, 1e-4f);
    EXPECT_NEAR(Velocity(late).Length(), 40.0f, 1e-4f);

    GameControll::eventX2.Raise();
    EXPECT_NEAR(Velocity(early).Length(), 20.0f, 1e-4f);
    EXPECT_NEAR(Velocity(late).Length(), 80.0f, 1e-4f);
}

TEST_F(BallTest, DeflectorSplitsThreeInFiveUpLeftAtTwentyFiveToThirtyFive) {
    // A fixed seed repeats the same draws in each run. For 20000 draws at 0.6 the standard error
    // is about 0.0035, so the tolerance of 0.015 is more than four times as wide.
    platform::Random::Seed(1234);
    int left = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const Vec2 v = BallControll::DrawDeflection();
        ASSERT_GE(std::fabs(v.x), 25.0f);
        ASSERT_LE(std::fabs(v.x), 35.0f);
        ASSERT_GE(v.y, 25.0f);
        ASSERT_LE(v.y, 35.0f);
        left += v.x < 0 ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(left) / draws, 0.6, 0.015);

    // Through the real trigger, whatever the speed factor.
    BallControll::duplicate = 4;
    Trigger("Deflector", {0, 1}, {2, 2}, PlayLayers::kDeflector);
    BallControll* ball = Ball({0, -1}, 10);
    // The ball flies straight up until the deflector acts, so the first non-zero x marks the hit.
    // With a factor of 4 a scaled draw would be at least 100, so a result between 25 and 35 shows
    // that the draw replaces the velocity unscaled.
    for (int i = 0; i < 20 && Velocity(ball).x == 0; ++i) Step();
    const Vec2 v = Velocity(ball);
    EXPECT_GE(std::fabs(v.x), 25.0f);
    EXPECT_LE(std::fabs(v.x), 35.0f);
    EXPECT_GE(v.y, 25.0f);
    EXPECT_LE(v.y, 35.0f);
}

TEST_F(BallTest, FirstToLandFixesLaunchPointOthersRollInAndTheLastEndsTheTurn) {
    Bottom();
    Launched(3);
    CountEndTurns();
    BallControll::direction = {0, -1};
    // The balls start 2, 3 and 5 above the floor's centre with the same speed, so they land in the
    // order of their names and each stage can be checked before the next ball arrives.
    BallControll* first = Ball({-2, -4}, 10);
    BallControll* second = Ball({1, -3}, 10);
    BallControll* third = Ball({3, -1}, 10);

    for (int i = 0; i < 60 && first->gameObject().ActiveSelf(); ++i) Step();
    ASSERT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_EQ(BallControll::ballEnd, 1);
    EXPECT_NEAR(BallControll::posEnd.x, -2.0f, 1e-3f);
    EXPECT_EQ(BallControll::posEnd.y, BallControll::kLaunchY);
    EXPECT_EQ(controller->posBallFirst, BallControll::posEnd);

    // The second lands and rolls to the launch point at no more than 20 units a second.
    for (int i = 0; i < 60 && !second->end; ++i) Step();
    // Landing sets end while the object is still active; it goes inactive only when its roll is
    // over. The two states have to be told apart to measure the roll.
    ASSERT_TRUE(second->end);
    Vec2 last = second->transform().Position().XY();
    while (second->gameObject().ActiveSelf()) {
        Step();
        const Vec2 now = second->transform().Position().XY();
        // The step that switches the ball off is not held to the speed limit; only steps that
        // leave it rolling are.
        if (second->gameObject().ActiveSelf()) {
            ASSERT_LE(Vec2::Distance(last, now), BallControll::kRollSpeed * kStep + 1e-4f);
        }
        last = now;
    }
    EXPECT_EQ(BallControll::ballEnd, 2);
    EXPECT_FALSE(controller->ballEnd);  // one ball is still out
    EXPECT_EQ(endTurnRaised, 0);

    // Raised after the third ball has launched, so its speed is unaffected. It is there to show
    // that the end of the turn puts the factor back to 1.
    BallControll::duplicate = 4;
    for (int i = 0; i < 200 && third->gameObject().ActiveSelf(); ++i) Step();
    ASSERT_FALSE(third->gameObject().ActiveSelf());
    EXPECT_EQ(BallControll::ballEnd, 3);
    EXPECT_EQ(BallControll::ballEndShow, 3);
    EXPECT_TRUE(controller->ballEnd);
    EXPECT_EQ(endTurnRaised, 1);
    EXPECT_EQ(BallControll::duplicate, 1);
    // Back in the pool, none of them listens any more.
    EXPECT_EQ(GameControll::eventX2.Count(), 0);
    EXPECT_EQ(GameControll::eventBallComeBack.Count(), 0);
}

TEST_F(BallTest, SingleBallEndsItsTurnOnLandingButNotWhileBallsAreStillToBeFired) {
    Bottom();
    CountEndTurns();
    BallControll::direction = {0, -1};

    Launched(1);
    controller->shotBall = true;  // the volley is still firing
    BallControll* ball = Ball({0, -4}, 10);
    for (int i = 0; i < 60 && ball->gameObject().ActiveSelf(); ++i) Step();
    EXPECT_FALSE(controller->ballEnd);
    EXPECT_EQ(endTurnRaised, 0);

    // The count is static and Launched leaves it alone, so the ball that already landed would
    // otherwise be counted again in this second volley of one.
    BallControll::ballEnd = 0;
    Launched(1);
    ball = Ball({1, -4}, 10);
    for (int i = 0; i < 60 && ball->gameObject().ActiveSelf(); ++i) Step();
    EXPECT_TRUE(controller->ballEnd);
    EXPECT_EQ(endTurnRaised, 1);
}

TEST_F(BallTest, RecallGathersAtThePreviousPointAndCountsUnfiredBalls) {
    CountEndTurns();
    GameControll::totalBall = 5;
    Launched(2);
    BallControll::posEnd = {1.5f, BallControll::kLaunchY};
    BallControll::direction = {0, 1};
    BallControll* a = Ball({-1, 0}, 5);
    BallControll* b = Ball({2, 0}, 5);
    Step();

    GameControll::eventBallComeBack.Raise();
    // Three never fired and none is home yet: the count is the three, and each ball that
    // rolls in adds one, up to the five there are.
    EXPECT_EQ(BallControll::ballEndShow, 5 - 2);
    EXPECT_EQ(BallControll::ballEnd, 0);
    EXPECT_EQ(controller->posBallFirst, (Vec2{1.5f, BallControll::kLaunchY}));
    EXPECT_FALSE(a->circleBox->IsEnabled());
    EXPECT_TRUE(a->end && b->end);

    GameObject* host = GameObject::Create("Host");
    host->AddComponent<RoutineHost>()->StartRoutine(BallControll::CheckEndTurn());
    // The nearer ball is home first; the turn waits for the other.
    for (int i = 0; i < 100 && b->gameObject().ActiveSelf(); ++i) Step();
    ASSERT_FALSE(b->gameObject().ActiveSelf());
    ASSERT_TRUE(a->gameObject().ActiveSelf());
    EXPECT_EQ(BallControll::ballEndShow, 4);
    EXPECT_EQ(endTurnRaised, 0) << "not while a ball still rolls in";
    for (int i = 0; i < 100 && (a->gameObject().ActiveSelf() || b->gameObject().ActiveSelf()); ++i) Step();
    EXPECT_FALSE(a->gameObject().ActiveSelf());
    EXPECT_FALSE(b->gameObject().ActiveSelf());
    EXPECT_EQ(a->transform().Position().XY(), BallControll::posEnd);
    EXPECT_EQ(BallControll::ballEndShow, 5) << "every ball counted once";
    EXPECT_EQ(BallControll::ballEnd, 2);
    EXPECT_TRUE(controller->ballEnd);
    EXPECT_EQ(endTurnRaised, 1);  // once, though both the roll-in and the check could end it
}

TEST_F(BallTest, RecallOfABallAlreadyRollingCountsItOnce) {
    Bottom();
    Launched(2);
    BallControll::direction = {0, -1};
    BallControll* first = Ball({-3, -4.5f}, 10);
    BallControll* second = Ball({3, -4}, 10);
    // Stops while the first ball is home and the second is down but still rolling, the moment at
    // which landing and recall overlap.
    for (int i = 0; i < 60 && !second->end; ++i) Step();
    ASSERT_FALSE(first->gameObject().ActiveSelf());
    ASSERT_TRUE(second->end);

    GameControll::eventBallComeBack.Raise();
    Vec2 last = second->transform().Position().XY();
    while (second->gameObject().ActiveSelf()) {
        Step();
        const Vec2 now = second->transform().Position().XY();
        if (second->gameObject().ActiveSelf()) {
            ASSERT_LE(Vec2::Distance(last, now),
                      BallControll::kRollSpeed * kStep + 1e-4f);  // one roll, not two
        }
        last = now;
    }
    // Counting the second ball once for its landing and once for the recall would give 3.
    EXPECT_EQ(BallControll::ballEnd, 2);
    EXPECT_TRUE(controller->ballEnd);
}

TEST_F(BallTest, StateSectionShowsTheSharedCounters) {
    BallControll::ballEnd = 2;
    BallControll::ballEndShow = 7;
    BallControll::posEnd = {1.25f, BallControll::kLaunchY};
    BallControll::duplicate = 4;
    const nlohmann::json state = BallControll::StateSection();
    EXPECT_EQ(state["ballEnd"], 2);
    EXPECT_EQ(state["ballEndShow"], 7);
    EXPECT_EQ(state["duplicate"], 4);
    EXPECT_FLOAT_EQ(state["posEnd"][0].get<float>(), 1.25f);
    EXPECT_FLOAT_EQ(state["posEnd"][1].get<float>(), BallControll::kLaunchY);
}
