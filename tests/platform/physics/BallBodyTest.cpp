// Ball bodies: the small fast circles the world moves itself, outside Box2D.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/EdgeCollider2D.h"

using namespace platform;
using namespace platform::testing;

class FastBalls : public PhysicsTest {
protected:
    GameObject* FastBall(const std::string& name, Vec2 position, Vec2 velocity, float radius = 0.1f) {
        GameObject* o = Ball(name, position, velocity, radius, elastic);
        o->GetComponent<Rigidbody2D>()->SetBallBody(true);
        return o;
    }
    std::shared_ptr<PhysicsMaterial2D> elastic = std::make_shared<PhysicsMaterial2D>(1.0f, 0.0f);
};

// The game's launch speed is 18 units/s, 72 after two speed-ups; the last rows go ten
// times past that.
class FastBallSpeeds : public FastBalls, public ::testing::WithParamInterface<float> {};

TEST_P(FastBallSpeeds, NeverPassThroughWallsSquaresOrThinEdges) {
    const float speed = GetParam(), half = 6, radius = 0.1f, slop = 0.02f;
    Walls(half, half);
    Box("square", {0, 0}, {1, 1});
    // A thin edge across the upper right corner, which a circle must not cross either.
    GameObject* edge = GameObject::Create("edge");
    edge->AddComponent<EdgeCollider2D>()->SetPoints({{0.5f, half}, {half, 0.5f}});
    GameObject* ball = FastBall("ball", {0, 0}, {0, 0}, radius);
    Rigidbody2D* body = ball->GetComponent<Rigidbody2D>();
    for (int k = 0; k < 90; ++k) {
        const float angle = k * 4.0f * kDegToRad + 0.01f;
        const Vec2 toward{std::cos(angle), std::sin(angle)};
        ball->transform().SetPosition(toward * 2.2f);
        body->SetVelocity(-toward * speed);
        for (int i = 0; i < 40; ++i) {
            Step();
            const Vec2 p = Where(ball);
            // Distance from the centre to the square's outline (its corners are points).
            const Vec2 out{std::max(std::fabs(p.x) - 0.5f, 0.0f), std::max(std::fabs(p.y) - 0.5f, 0.0f)};
            ASSERT_GT(out.Length(), radius - slop)
                << "inside the square at angle " << k * 4 << ", step " << i;
            ASSERT_LT(std::max(std::fabs(p.x), std::fabs(p.y)), half - radius + slop)
                << "through a wall at angle " << k * 4 << ", step " << i;
            ASSERT_LT(p.x + p.y, 6.5f + slop) << "through the edge at angle " << k * 4 << ", step " << i;
        }
        EXPECT_NEAR(Velocity(ball).Length(), speed, speed * 0.001f) << "angle " << k * 4;
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastBallSpeeds, ::testing::Values(18.0f, 72.0f, 720.0f));

// The board's columns of squares stand a tenth of a unit apart, half a ball: a ball that
// comes down on such a gap, at any place across it and any slant, bounces off its corners
// and never gets its centre down between them.
TEST_P(FastBallSpeeds, NeverWedgeIntoAGapNarrowerThanTheBall) {
    const float speed = GetParam(), radius = 0.1f, slop = 0.02f, half = 0.475f, gap = 0.1f;
    Walls(3, 3);
    const float centre = gap / 2 + half;  // the squares' centres, either side of x = 0
    Box("left", {-centre, 0}, {2 * half, 2 * half});
    Box("right", {centre, 0}, {2 * half, 2 * half});
    GameObject* ball = FastBall("ball", {0, 2}, {0, 0}, radius);
    Rigidbody2D* body = ball->GetComponent<Rigidbody2D>();
    int bad = 0;
    for (int k = 0; k <= 50; ++k) {
        for (int a = -30; a <= 30; a += 2) {
            // Aimed at a point across the gap's mouth, at a slant from straight down, from
            // a little further each time (the sub-steps fall at other places).
            const Vec2 aim{(float(k) / 50 - 0.5f) * (gap + radius), half + radius};
            const float angle = float(a) * kDegToRad;
            const Vec2 down{std::sin(angle), -std::cos(angle)};
            ball->transform().SetPosition(aim - down * (1.5f + 0.013f * float(k % 7)));
            body->SetVelocity(down * speed);
            for (int i = 0; i < 30; ++i) {
                Step();
                const Vec2 p = Where(ball);
                // Distance from the centre to the nearer square's outline.
                const float dx = std::max(std::fabs(std::fabs(p.x) - centre) - half, 0.0f);
                const float dy = std::max(std::fabs(p.y) - half, 0.0f);
                if (Vec2{dx, dy}.Length() < radius - slop) {
                    ADD_FAILURE() << "into the gap aimed at x = " << aim.x << ", " << a << " degrees, step "
                                  << i << ": at " << p.x << ", " << p.y;
                    ++bad;
                    break;
                }
            }
            ASSERT_LT(bad, 10);
        }
    }
}

TEST_F(FastBalls, FollowTheSamePathAsABox2DBall) {
    Walls(3, 3);
    Box("square", {0.4f, -0.3f}, {1, 1});
    const Vec2 start{-2, 2}, velocity = Vec2{0.83f, -0.41f}.Normalized() * 30;
    GameObject* fast = FastBall("fast", start, velocity);
    GameObject* plain = Ball("plain", start, velocity, 0.1f, elastic);
    fast->SetLayer(9);
    plain->SetLayer(9);
    Physics2D::IgnoreLayerCollision(9, 9);
    PhysicsRecorder* fastLog = Record(fast);
    PhysicsRecorder* plainLog = Record(plain);
    // Box2D lets a circle 0.015 units deeper into a shape before it bounces, so the paths
    // part by a few hundredths per bounce.
    for (int i = 0; i < 40; ++i) {
        Step();
        ASSERT_LT(Vec2::Distance(Where(fast), Where(plain)), 0.02f + 0.02f * float(plainLog->contacts.size()))
            << "step " << i;
    }
    EXPECT_GE(plainLog->contacts.size(), 5u);
    EXPECT_EQ(fastLog->contacts.size(), plainLog->contacts.size());
}

TEST_F(FastBalls, KeepTheirSpeedOverThousandsOfBounces) {
    Walls(2, 2);
    Box("square", {0.3f, -0.2f}, {1, 1});
    const float speed = 72;
    GameObject* ball = FastBall("ball", {-1.5f, 1.5f}, Vec2{0.83f, 0.31f}.Normalized() * speed);
    PhysicsRecorder* log = Record(ball);
    float lowest = speed, highest = speed;
    for (int steps = 0; log->contacts.size() < 3000 && steps < 100000; ++steps) {
        Step();
        lowest = std::min(lowest, Velocity(ball).Length());
        highest = std::max(highest, Velocity(ball).Length());
    }
    EXPECT_GE(log->contacts.size(), 3000u);
    EXPECT_GT(lowest, speed * 0.999f);
    EXPECT_LT(highest, speed * 1.001f);
}

TEST_F(FastBalls, ContactReachesBothSidesAfterTheStepWithEachOwnView) {
    GameObject* square = Box("square", {0, 0}, {1, 1});
    PhysicsRecorder* squareLog = Record(square);
    GameObject* ball = FastBall("ball", {-2, 0}, {30, 0});
    PhysicsRecorder* ballLog = Record(ball);
    Step(5);
    ASSERT_EQ(ballLog->contacts.size(), 1u);
    ASSERT_EQ(squareLog->contacts.size(), 1u);
    const Contact& b = ballLog->contacts[0];
    const Contact& s = squareLog->contacts[0];
    EXPECT_EQ(b.otherGameObject, square);
    EXPECT_EQ(s.otherGameObject, ball);
    EXPECT_NEAR(b.normal.x, -1, 1e-4f);  // from the square toward the ball
    EXPECT_NEAR(s.normal.x, 1, 1e-4f);
    EXPECT_NEAR(b.relativeVelocity.x, 30, 1e-3f);  // before the bounce
    EXPECT_NEAR(b.point.x, -0.5f, 0.02f);
    EXPECT_FALSE(ballLog->steppingDuringCallback);
    EXPECT_NEAR(Velocity(ball).x, -30, 1e-3f);
}

TEST_F(FastBalls, SlidingAlongAWallBeginsOneContactNotOnePerStep) {
    Box("floor", {0, -0.5f}, {20, 1});
    // Frictionless, grazing: it stays against the floor all the way.
    GameObject* ball = FastBall("ball", {-5, 0.1f + 0.005f}, {10, -0.5f});
    PhysicsRecorder* log = Record(ball);
    Step(40);
    EXPECT_EQ(log->contacts.size(), 1u);
    EXPECT_GT(Where(ball).x, -1.5f);
}

TEST_F(FastBalls, LayerMatrixDecidesWhatTheyMeet) {
    Box("square", {0, 0}, {1, 1}, nullptr, 10);
    GameObject* ball = FastBall("ball", {-2, 0}, {30, 0});
    ball->SetLayer(9);
    Physics2D::IgnoreLayerCollision(9, 10);
    Step(10);
    EXPECT_GT(Where(ball).x, 2);  // straight through
    Physics2D::IgnoreLayerCollision(9, 10, false);
    ball->transform().SetPosition({-2, 0});
    Step(10);
    EXPECT_LT(Where(ball).x, -0.5f);
}

TEST_F(FastBalls, FastBallCannotSkipASmallTriggerAndEntersOncePerPass) {
    GameObject* pickup = GameObject::Create("pickup");
    pickup->AddComponent<CircleCollider2D>(0.2f)->SetIsTrigger(true);
    PhysicsRecorder* pickupLog = Record(pickup);
    // 2.2 units a step: the trigger lies between two steps' positions.
    GameObject* ball = FastBall("ball", {-3.1f, 0}, {110, 0});
    PhysicsRecorder* ballLog = Record(ball);
    Step(3);
    EXPECT_EQ(pickupLog->triggers, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballLog->triggers, std::vector<std::string>{"pickup"});
    EXPECT_NEAR(Velocity(ball).x, 110, 1e-3f);  // a trigger pushes nothing
    // Resting inside: no new entry; out and in again: one more.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    ball->transform().SetPosition({0, 0});
    Step(3);
    EXPECT_EQ(pickupLog->triggers.size(), 2u);
    ball->transform().SetPosition({3, 0});
    Step();
    ball->transform().SetPosition({0.1f, 0});
    Step(3);
    EXPECT_EQ(pickupLog->triggers.size(), 3u);
}

TEST_F(FastBalls, SleepVelocityAndPoolingBehaveAsForAnyBody) {
    Walls(4, 4);
    GameObject* ball = FastBall("ball", {0, 0}, {5, 0});
    Rigidbody2D* body = ball->GetComponent<Rigidbody2D>();
    Step();
    EXPECT_NEAR(Where(ball).x, 0.1f, 1e-4f);
    body->Sleep();
    EXPECT_FALSE(body->IsAwake());
    EXPECT_EQ(body->Velocity(), (Vec2{0, 0}));
    Step(3);
    EXPECT_NEAR(Where(ball).x, 0.1f, 1e-4f);
    // Set while in the pool, taken when it comes back.
    ball->SetActive(false);
    body->SetVelocity({0, 10});
    EXPECT_EQ(physics.BodyCount(), 4);
    ball->transform().SetPosition({1, 1});
    ball->SetActive(true);
    Step();
    EXPECT_TRUE(body->IsAwake());
    EXPECT_NEAR(Where(ball).y, 1.2f, 1e-4f);
    EXPECT_NEAR(Where(ball).x, 1, 1e-4f);
    EXPECT_EQ(physics.BodyCount(), 5);
    // A recalled ball: collider off, body asleep, moved by its transform.
    ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_FALSE(ball->GetComponent<CircleCollider2D>()->IsInPhysics());
    body->SetVelocity({0, 100});
    Step(10);
    EXPECT_GT(Where(ball).y, 4);  // no collider, so through the top wall
}

TEST_F(FastBalls, QueriesSeeThem) {
    GameObject* ball = FastBall("ball", {2, 0}, {0, 0}, 0.25f);
    ball->SetLayer(9);
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, 1u << 9);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().Name(), "ball");
    EXPECT_NEAR(hit->point.x, 1.75f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, 1u << 8).has_value());
    EXPECT_NE(Physics2D::OverlapPoint({2.1f, 0.1f}, 1u << 9), nullptr);
    std::vector<Collider*> found;
    EXPECT_EQ(Physics2D::OverlapBoxAll({1.5f, 0}, {0.6f, 0.6f}, 0, 1u << 9, found), 1);
    // A square in front is nearer, and wins.
    Box("square", {1, 0}, {0.5f, 0.5f}, nullptr, 9);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, 1u << 9)->collider->gameObject().Name(), "square");
}

TEST_F(FastBalls, CarryOneCircleAndLogAnythingElse) {
    GameObject* ball = FastBall("ball", {0, 0}, {0, 0});
    LogCapture log;
    auto* box = ball->AddComponent<BoxCollider2D>(Vec2{1, 1});
    Step();
    EXPECT_FALSE(box->IsInPhysics());
    EXPECT_TRUE(ball->GetComponent<CircleCollider2D>()->IsInPhysics());
    EXPECT_TRUE(log.Contains("ball body carries one circle"));
}

TEST_F(FastBalls, BouncinessChangeReachesTheBallAtOnce) {
    Box("wall", {0, 0}, {1, 4});
    GameObject* ball = FastBall("ball", {-2, 0}, {20, 0});
    elastic->SetBounciness(0.5f);
    Step(10);
    EXPECT_NEAR(Velocity(ball).x, -10, 1e-3f);
}

namespace platform::testing {
namespace {

struct VolleyRun {
    std::vector<Vec2> where;            // every ball after every step
    std::vector<std::string> contacts;  // in the order they came
};

// A volley among squares that touch one another (a ball can meet two in one sub-step, so
// the order the candidates come in decides), a turned square, a kinematic bar and a
// trigger, with the ball bodies' candidates from the shape list or from Box2D's tree.
VolleyRun Volley(bool shapeList) {
    VolleyRun run;
    Engine engine;
    PhysicsWorld physics{engine};
    physics.SetBallShapeList(shapeList);
    Physics2D::IgnoreLayerCollision(9, 9);
    auto elastic = std::make_shared<PhysicsMaterial2D>(1.0f, 0.0f);
    auto box = [](const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetLocalPosition(at);
        o->AddComponent<BoxCollider2D>(size)->SetIsTrigger(trigger);
        return o;
    };
    box("left", {-4.5f, 0}, {1, 12});
    box("right", {4.5f, 0}, {1, 12});
    box("bottom", {0, -5.5f}, {10, 1});
    box("top", {0, 5.5f}, {10, 1});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col)
            box("sq" + std::to_string(row * 6 + col), {col - 2.5f, row + 0.5f}, {1, 1});
    box("turned", {2, -2}, {0.8f, 0.8f})->transform().SetLocalRotation(30);
    GameObject* bar = box("bar", {-2, -3}, {1.5f, 0.2f});
    bar->AddComponent<Rigidbody2D>(BodyType::Kinematic);
    bar->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    box("zone", {0, -4}, {6, 0.5f}, true);
    std::vector<GameObject*> balls;
    std::vector<PhysicsRecorder*> recorders;
    for (int i = 0; i < 40; ++i) {
        GameObject* o = GameObject::Create("ball" + std::to_string(i));
        o->SetLayer(9);
        o->transform().SetLocalPosition({-3.5f + 0.17f * i, -4.6f});
        const float a = 0.3f + 0.06f * i;
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBallBody(true);
        rb->SetVelocity(Vec2{std::cos(a), std::sin(a)} * 25);
        o->AddComponent<CircleCollider2D>(0.1f)->SetMaterial(elastic);
        balls.push_back(o);
        recorders.push_back(o->AddComponent<PhysicsRecorder>());
    }
    for (int step = 0; step < 400; ++step) {
        engine.Frame(Time::kFixedDeltaTime);
        for (GameObject* b : balls) run.where.push_back(b->transform().Position().XY());
        for (size_t i = 0; i < recorders.size(); ++i) {
            for (const Contact& c : recorders[i]->contacts)
                run.contacts.push_back(std::to_string(i) + " " + c.otherGameObject->Name() + " " +
                                       std::to_string(c.point.x) + "," + std::to_string(c.point.y));
            recorders[i]->contacts.clear();
        }
    }
    Physics2D::IgnoreLayerCollision(9, 9, false);
    return run;
}

TEST(BallShapeList, GivesTheSameVolleyAsAskingBox2DsTree) {
    const VolleyRun fromList = Volley(true), fromTree = Volley(false);
    ASSERT_EQ(fromList.where.size(), fromTree.where.size());
    for (size_t i = 0; i < fromList.where.size(); ++i) {
        ASSERT_EQ(fromList.where[i].x, fromTree.where[i].x) << "ball " << i % 40 << " step " << i / 40;
        ASSERT_EQ(fromList.where[i].y, fromTree.where[i].y) << "ball " << i % 40 << " step " << i / 40;
    }
    EXPECT_GT(fromList.contacts.size(), 400u);
    EXPECT_EQ(fromList.contacts, fromTree.contacts);
}

}  // namespace
}  // namespace platform::testing
