// Ball bodies: the small fast circles the world moves itself, outside Box2D.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace platform;
using namespace platform::testing;

// Shared base for the ball body tests. They advance the world with Step and then read positions,
// velocities and recorded events.
class FastBalls : public PhysicsTest {
protected:
    // Makes an ordinary ball first and then switches its body over, so both kinds of ball start
    // from the same setup.
    GameObject* FastBall(const std::string& name, Vec2 position, Vec2 velocity, float radius = 0.1f) {
        GameObject* o = Ball(name, position, velocity, radius, elastic);
        o->GetComponent<Rigidbody2D>()->SetBallBody(true);
        return o;
    }
    // Full bounce and no friction, so speed should survive each hit. One material serves all balls
    // of a test, and a new fixture per test keeps changes to it from spreading.
    std::shared_ptr<PhysicsMaterial2D> elastic = std::make_shared<PhysicsMaterial2D>(1.0f, 0.0f);
};

// The game's launch speed is 18 units/s, 72 after two speed-ups; the last rows go ten
// times past that.
class FastBallSpeeds : public FastBalls, public ::testing::WithParamInterface<float> {};

TEST_P(FastBallSpeeds, NeverPassThroughWallsSquaresOrThinEdges) {
    // slop is how far a circle may sink into a shape before it counts as having gone in.
    const float speed = GetParam(), half = 6, radius = 0.1f, slop = 0.02f;
    Walls(half, half);
    Box("square", {0, 0}, {1, 1});
    // A thin edge across the upper right corner, which a circle must not cross either.
    GameObject* edge = GameObject::Create("edge");
    // The edge runs from (0.5, 6) to (6, 0.5), so its points satisfy x + y = 6.5. A centre beyond
    // that sum has crossed it.
    edge->AddComponent<EdgeCollider2D>()->SetPoints({{0.5f, half}, {half, 0.5f}});
    GameObject* ball = FastBall("ball", {0, 0}, {0, 0}, radius);
    Rigidbody2D* body = ball->GetComponent<Rigidbody2D>();
    for (int k = 0; k < 90; ++k) {
        // Ninety directions, 4 degrees apart. The small offset keeps the flight from running
        // exactly along an axis.
        const float angle = k * 4.0f * kDegToRad + 0.01f;
        const Vec2 toward{std::cos(angle), std::sin(angle)};
        // 2.2 from the middle is clear of the square, whose corners are about 0.71 away, and well
        // inside the walls and the edge.
        ball->transform().SetPosition(toward * 2.2f);
        body->SetVelocity(-toward * speed);
        for (int i = 0; i < 40; ++i) {
            Step();
            const Vec2 p = Where(ball);
            // Distance from the centre to the square's outline (its corners are points).
            const Vec2 out{std::max(std::fabs(p.x) - 0.5f, 0.0f), std::max(std::fabs(p.y) - 0.5f, 0.0f)};
            // A centre at (1, 0.8) is (0.5, 0.3) outside, about 0.58 away. A centre inside the
            // square gives 0, and anything up to 0.08 fails.
            ASSERT_GT(out.Length(), radius - slop)
                << "inside the square at angle " << k * 4 << ", step " << i;
            ASSERT_LT(std::max(std::fabs(p.x), std::fabs(p.y)), half - radius + slop)
                << "through a wall at angle " << k * 4 << ", step " << i;
            ASSERT_LT(p.x + p.y, 6.5f + slop) << "through the edge at angle " << k * 4 << ", step " << i;
        }
        // Checked after all 40 steps, so a small loss at each bounce would add up and show.
        EXPECT_NEAR(Velocity(ball).Length(), speed, speed * 0.001f) << "angle " << k * 4;
    }
}

// At 720 units/s a 0.02 s step covers 14.4 units, more than the 12 between the walls, so one step
// has to deal with several hits.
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
            // a little further each time (the steps end at other places).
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
    // Both balls start in the same spot, so without this they would push each other off the path.
    Physics2D::IgnoreLayerCollision(9, 9);
    PhysicsRecorder* fastLog = Record(fast);
    PhysicsRecorder* plainLog = Record(plain);
    // Box2D lets a circle 0.015 units deeper into a shape before it bounces, so the paths
    // part by a few hundredths per bounce.
    for (int i = 0; i < 40; ++i) {
        Step();
        // The allowance grows with the bounces so far: 0.02 before the first, 0.12 after the
        // fifth.
        ASSERT_LT(Vec2::Distance(Where(fast), Where(plain)), 0.02f + 0.02f * float(plainLog->contacts.size()))
            << "step " << i;
    }
    // Makes sure the paths were compared through real bounces and not just in free flight.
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
    // The step limit ends the loop if contacts stop coming; the count below then fails instead of
    // the test hanging.
    for (int steps = 0; log->contacts.size() < 3000 && steps < 100000; ++steps) {
        Step();
        lowest = std::min(lowest, Velocity(ball).Length());
        highest = std::max(highest, Velocity(ball).Length());
    }
    EXPECT_GE(log->contacts.size(), 3000u);
    // Both ends are checked, since the ball must not gain speed either: it has to stay between
    // 71.928 and 72.072.
    EXPECT_GT(lowest, speed * 0.999f);
    EXPECT_LT(highest, speed * 1.001f);
}

TEST_F(FastBalls, ContactReachesBothSidesAfterTheStepWithEachOwnView) {
    GameObject* square = Box("square", {0, 0}, {1, 1});
    PhysicsRecorder* squareLog = Record(square);
    GameObject* ball = FastBall("ball", {-2, 0}, {30, 0});
    PhysicsRecorder* ballLog = Record(ball);
    // The ball moves 0.6 a step and touches when its centre reaches -0.6, 1.4 from the start. That
    // happens in the third step, which leaves two for a wrong second contact to appear.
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
    // Callbacks must come after the step, when it is allowed to change bodies from inside them.
    EXPECT_FALSE(ballLog->steppingDuringCallback);
    EXPECT_NEAR(Velocity(ball).x, -30, 1e-3f);
}

TEST_F(FastBalls, SlidingAlongAWallBeginsOneContactNotOnePerStep) {
    Box("floor", {0, -0.5f}, {20, 1});
    // Frictionless, grazing: it stays against the floor all the way.
    GameObject* ball = FastBall("ball", {-5, 0.1f + 0.005f}, {10, -0.5f});
    PhysicsRecorder* log = Record(ball);
    // It starts 0.005 above the floor and sinks 0.01 a step, so it touches in the first one. At
    // 0.2 a step it then covers about 8 units, all above the floor.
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
    // Ten steps of 0.6 take it from -2 to about 4, so the square did not stop it.
    EXPECT_GT(Where(ball).x, 2);  // straight through
    Physics2D::IgnoreLayerCollision(9, 10, false);
    // The velocity is still 30 to the right, so moving the ball back repeats the same flight with
    // the layers now meeting.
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
    // The ball goes from -3.1 to -0.9 and then to 1.3. It touches the trigger only within 0.3 of
    // the middle, so no step ends inside and the path itself must be tested.
    Step(3);
    EXPECT_EQ(pickupLog->triggers, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballLog->triggers, std::vector<std::string>{"pickup"});
    EXPECT_NEAR(Velocity(ball).x, 110, 1e-3f);  // a trigger pushes nothing
    // Resting inside: no new entry; out and in again: one more.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    ball->transform().SetPosition({0, 0});
    Step(3);
    // Placing the ball inside counts as one entry, and the two steps after it add none.
    EXPECT_EQ(pickupLog->triggers.size(), 2u);
    ball->transform().SetPosition({3, 0});
    // This step lets the world notice that the ball has left. Without it, the move back inside
    // would look like never having been out.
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
    // Sleep drops the velocity as well, so waking the body does not resume the old movement.
    EXPECT_EQ(body->Velocity(), (Vec2{0, 0}));
    Step(3);
    EXPECT_NEAR(Where(ball).x, 0.1f, 1e-4f);
    // Set while in the pool, taken when it comes back.
    ball->SetActive(false);
    body->SetVelocity({0, 10});
    // The four walls only: an inactive ball has no body in the world, yet its Rigidbody2D still
    // accepts a velocity.
    EXPECT_EQ(physics.BodyCount(), 4);
    ball->transform().SetPosition({1, 1});
    ball->SetActive(true);
    Step();
    EXPECT_TRUE(body->IsAwake());
    // One step at 10 units/s adds 0.2 to the 1 it was placed at, so both the new place and the
    // stored velocity were used.
    EXPECT_NEAR(Where(ball).y, 1.2f, 1e-4f);
    EXPECT_NEAR(Where(ball).x, 1, 1e-4f);
    EXPECT_EQ(physics.BodyCount(), 5);
    // A recalled ball: collider off, body asleep, moved by its transform.
    ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_FALSE(ball->GetComponent<CircleCollider2D>()->IsInPhysics());
    body->SetVelocity({0, 100});
    // Ten steps of 2 units carry it far beyond the wall at 4.
    Step(10);
    EXPECT_GT(Where(ball).y, 4);  // no collider, so through the top wall
}

TEST_F(FastBalls, QueriesSeeThem) {
    GameObject* ball = FastBall("ball", {2, 0}, {0, 0}, 0.25f);
    ball->SetLayer(9);
    // The last argument is a mask of layer bits, so bit 9 finds this ball and bit 8 below does
    // not.
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, 1u << 9);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().Name(), "ball");
    // The ray meets the near side of the circle, at 2 - 0.25.
    EXPECT_NEAR(hit->point.x, 1.75f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, 1u << 8).has_value());
    EXPECT_NE(Physics2D::OverlapPoint({2.1f, 0.1f}, 1u << 9), nullptr);
    std::vector<Collider*> found;
    EXPECT_EQ(Physics2D::OverlapBoxAll({1.5f, 0}, {0.6f, 0.6f}, 0, 1u << 9, found), 1);
    // A square in front is nearer, and wins.
    Box("square", {1, 0}, {0.5f, 0.5f}, nullptr, 9);
    // The square's near face is at 0.75 and the circle's at 1.75, so the order in which they were
    // made must not matter.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, 1u << 9)->collider->gameObject().Name(), "square");
}

TEST_F(FastBalls, CarryOneCircleAndLogAnythingElse) {
    GameObject* ball = FastBall("ball", {0, 0}, {0, 0});
    LogCapture log;
    // Added after the circle, so the circle keeps its place and the box is left out of the world.
    auto* box = ball->AddComponent<BoxCollider2D>(Vec2{1, 1});
    Step();
    EXPECT_FALSE(box->IsInPhysics());
    EXPECT_TRUE(ball->GetComponent<CircleCollider2D>()->IsInPhysics());
    EXPECT_TRUE(log.Contains("ball body carries one circle"));
}

TEST_F(FastBalls, BouncinessChangeReachesTheBallAtOnce) {
    Box("wall", {0, 0}, {1, 4});
    GameObject* ball = FastBall("ball", {-2, 0}, {20, 0});
    // Changed after the ball was made but before it hits, so the bounce must use the new value: 20
    // * 0.5 leaves 10, heading back.
    elastic->SetBounciness(0.5f);
    Step(10);
    EXPECT_NEAR(Velocity(ball).x, -10, 1e-3f);
}

// A ball whose path passes a square's corners: clear of them it flies on untouched;
// through the square's skin (0.01 units, where Box2D's contacts begin) but short of the
// outline it touches the square once and flies on straight; short of the outline by a
// hair or more it glances off the corner, its speed kept and its new direction turned
// away from the corner's round edge, with one contact there.
TEST_F(FastBalls, GrazingACornerGlancesOffOnlyWhenItReachesIt) {
    struct Case {
        float miss;  // the path's distance from the corner, less the radius
        int contacts;
        bool bounces;
    };
    const float radius = 0.1f, speed = 72;
    for (const Case c : {Case{0.02f, 0, false}, Case{0.005f, 1, false}, Case{-0.002f, 1, true},
                         Case{-0.05f, 1, true}, Case{-0.099f, 1, true}}) {
        SCOPED_TRACE("miss " + std::to_string(c.miss));
        Engine e;
        PhysicsWorld world{e};
        GameObject* square = GameObject::Create("square");
        square->AddComponent<BoxCollider2D>(Vec2{1, 1});
        // Along y = 0.5 + radius + miss, rightward, over the corner (-0.5, 0.5) first.
        GameObject* ball = FastBall("ball", {-3, 0.5f + radius + c.miss}, {speed, 0}, radius);
        PhysicsRecorder* log = Record(ball);
        for (int i = 0; i < 10; ++i) e.Frame(kStep);
        const Vec2 v = Velocity(ball);
        EXPECT_NEAR(v.Length(), speed, speed * 1e-4f);
        ASSERT_EQ(log->contacts.size(), size_t(c.contacts));
        if (c.bounces) {
            // Turned up, away from the square, and more the deeper it cut the corner.
            EXPECT_GT(v.y, 0);
            const Vec2 n = log->contacts[0].normal;  // from the square toward the ball
            EXPECT_NEAR(n.y, (radius + c.miss) / radius, 1e-3f);
            EXPECT_LT(n.x, 0);
            EXPECT_NEAR(log->contacts[0].point.x, -0.5f, 1e-3f);
            EXPECT_NEAR(log->contacts[0].point.y, 0.5f, 1e-3f);
        } else {
            EXPECT_EQ(v.y, 0);
            EXPECT_GT(Where(ball).x, 5);
        }
    }
}

// Straight down onto the middle of a gap narrower than the ball: it meets both corners
// at the same moment, bounces straight back up off the two of them, and both squares
// count the hit.
TEST_P(FastBallSpeeds, MeetingTwoCornersAtOnceBouncesOffBoth) {
    const float speed = GetParam(), half = 0.475f, gap = 0.1f;
    GameObject* left = Box("left", {-(gap / 2 + half), 0}, {2 * half, 2 * half});
    GameObject* right = Box("right", {gap / 2 + half, 0}, {2 * half, 2 * half});
    PhysicsRecorder* leftLog = Record(left);
    PhysicsRecorder* rightLog = Record(right);
    GameObject* ball = FastBall("ball", {0, 3}, {0, -speed});
    for (int i = 0; i < 60 && Velocity(ball).y < 0; ++i) Step();
    EXPECT_NEAR(Velocity(ball).x, 0, 1e-4f * speed);
    EXPECT_NEAR(Velocity(ball).y, speed, 1e-4f * speed);
    EXPECT_GT(Where(ball).y, half);
    EXPECT_EQ(leftLog->contacts.size(), 1u);
    EXPECT_EQ(rightLog->contacts.size(), 1u);
}

// A wall a fiftieth of a unit thick, met at any slant, at speeds up to hundreds of units a
// step: never crossed.
TEST_F(FastBalls, NeverCrossAThinWallAtAnySpeed) {
    Box("wall", {0, 0}, {0.02f, 20});
    GameObject* ball = FastBall("ball", {-2, 0}, {0, 0});
    Rigidbody2D* body = ball->GetComponent<Rigidbody2D>();
    for (const float speed : {18.0f, 720.0f, 5000.0f, 20000.0f}) {
        for (int a = -80; a <= 80; a += 10) {
            const float angle = float(a) * kDegToRad;
            ball->transform().SetPosition({-0.5f, 0});
            body->SetVelocity(Vec2{std::cos(angle), std::sin(angle)} * speed);
            for (int i = 0; i < 100 && Velocity(ball).x > 0; ++i) {
                Step();
                ASSERT_LT(Where(ball).x, -0.01f - 0.1f + 1e-3f) << speed << " units/s at " << a << " degrees";
            }
            ASSERT_LT(Velocity(ball).x, 0) << speed << " units/s at " << a << " degrees";
        }
    }
}

// Distance from p to a convex outline (world points, either order); 0 inside.
float DistanceToOutline(Vec2 p, const std::vector<Vec2>& points) {
    bool inside = true;
    float sign = 0, nearest = 1e30f;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        const Vec2 ab = b - a, ap = p - a;
        const float cross = ab.x * ap.y - ab.y * ap.x;
        if (sign == 0) sign = cross > 0 ? 1.0f : -1.0f;
        if (cross * sign < 0) inside = false;
        const float s = std::clamp(Vec2::Dot(ap, ab) / Vec2::Dot(ab, ab), 0.0f, 1.0f);
        nearest = std::min(nearest, Vec2::Distance(p, a + ab * s));
    }
    return inside ? 0.0f : nearest;
}

// A crowd of fast balls among squares, a turned square, a triangle, a round post and a
// thin edge, every ball at every step checked against every outline: no centre ever
// nearer to one than the radius (less a rounding). A ball dropped inside a square is out
// of it after one step.
TEST_F(FastBalls, NeverEndAStepInsideAShape) {
    const float radius = 0.1f, slop = 1e-3f;
    Walls(4, 4);
    std::vector<std::vector<Vec2>> outlines;
    auto square = [&](Vec2 at, float size, float degrees) {
        GameObject* o = Box("square", at, {size, size});
        o->transform().SetLocalRotation(degrees);
        const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad), h = size / 2;
        std::vector<Vec2> corners;
        for (const Vec2 k : {Vec2{-h, -h}, Vec2{h, -h}, Vec2{h, h}, Vec2{-h, h}})
            corners.push_back(at + Vec2{c * k.x - s * k.y, s * k.x + c * k.y});
        outlines.push_back(corners);
    };
    for (int i = 0; i < 4; ++i) square({-2.5f + 1.05f * float(i), 1.5f}, 1, 0);
    square({1.5f, -1.5f}, 0.8f, 30);
    const std::vector<Vec2> triangle{{-2, -2}, {-1, -2}, {-2, -1}};
    GameObject* tri = GameObject::Create("triangle");
    tri->AddComponent<PolygonCollider2D>(triangle);
    outlines.push_back(triangle);
    GameObject* post = GameObject::Create("post");
    post->transform().SetLocalPosition({0, -2.5f});
    post->AddComponent<CircleCollider2D>(0.3f);
    GameObject* edge = GameObject::Create("edge");
    edge->AddComponent<EdgeCollider2D>()->SetPoints({{2, 2.5f}, {3.5f, 3.5f}});
    outlines.push_back({{2, 2.5f}, {3.5f, 3.5f}});
    Physics2D::IgnoreLayerCollision(9, 9);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 60; ++i) {
        const float a = 0.37f * float(i), speed = 18.0f * float(1 + i % 5) * float(1 + i % 3);
        GameObject* b = FastBall("ball" + std::to_string(i), {-3.5f + 0.11f * float(i), -3.5f},
                                 Vec2{std::cos(a), std::sin(a)} * speed, radius);
        b->SetLayer(9);
        balls.push_back(b);
    }
    int bounces = 0;
    for (int step = 0; step < 300; ++step) {
        const std::vector<Vec2> before = [&] {
            std::vector<Vec2> v;
            for (GameObject* b : balls) v.push_back(Velocity(b));
            return v;
        }();
        Step();
        for (size_t i = 0; i < balls.size(); ++i) {
            const Vec2 p = Where(balls[i]);
            bounces += Velocity(balls[i]) != before[i];
            for (const auto& outline : outlines)
                ASSERT_GT(DistanceToOutline(p, outline), radius - slop) << "ball " << i << ", step " << step;
            ASSERT_GT(Vec2::Distance(p, {0, -2.5f}), 0.3f + radius - slop)
                << "ball " << i << ", step " << step;
            ASSERT_LT(std::max(std::fabs(p.x), std::fabs(p.y)), 4 - radius + slop) << "ball " << i;
        }
    }
    EXPECT_GT(bounces, 1000);
    Physics2D::IgnoreLayerCollision(9, 9, false);
    // Set down inside a square, resting: pushed out to its outline, through its nearest side.
    GameObject* lost = FastBall("lost", {-2.5f + 0.1f, 1.5f + 0.35f}, {0, 0}, radius);
    lost->SetLayer(9);
    Step();
    EXPECT_NEAR(DistanceToOutline(Where(lost), outlines[0]), radius, 2 * slop);
    EXPECT_NEAR(Where(lost).x, -2.4f, slop);
}

// Triggers are found along the whole path of a step, bounces and all: three pickups
// passed in one step, then one more after a bounce off a wall, all in that same step.
TEST_F(FastBalls, EveryTriggerAlongOneStepIsReported) {
    std::vector<PhysicsRecorder*> logs;
    for (const Vec2 at : {Vec2{-1, -1}, Vec2{0, 0}, Vec2{0.7f, 0.7f}, Vec2{1.4f, 0.6f}}) {
        GameObject* pickup = GameObject::Create("pickup");
        pickup->transform().SetLocalPosition(at);
        pickup->AddComponent<CircleCollider2D>(0.15f)->SetIsTrigger(true);
        logs.push_back(Record(pickup));
    }
    Box("ceiling", {0, 1.6f}, {6, 1});
    // 4.4 units a step, up the diagonal to the ceiling 3.5 units away, and down off it
    // through the fourth pickup.
    GameObject* ball = FastBall("ball", {-1.5f, -1.5f}, Vec2{1, 1}.Normalized() * 220);
    PhysicsRecorder* ballLog = Record(ball);
    Step();
    ASSERT_LT(Velocity(ball).y, 0);  // it bounced in that step
    for (size_t i = 0; i < logs.size(); ++i) EXPECT_EQ(logs[i]->triggers.size(), 1u) << "pickup " << i;
    EXPECT_EQ(ballLog->triggers.size(), 4u);
    EXPECT_EQ(ballLog->contacts.size(), 1u);
}

// The shapes the balls meet are listed once and kept while nothing in Box2D changes: a
// square moved, switched off, put on an ignored layer or turned from a moving body into a
// static one between two steps is met as it is now.
TEST_F(FastBalls, ShapesChangedBetweenStepsAreMetAsTheyAreNow) {
    struct Case {
        const char* change;
        bool bounces;
    };
    for (const Case c : {Case{"moved into the path", true}, Case{"switched off", false},
                         Case{"on an ignored layer", false}, Case{"made static", true}}) {
        SCOPED_TRACE(c.change);
        Engine e;
        PhysicsWorld world{e};
        const std::string change = c.change;
        // Out of the path at first, except the ones that change to leave it.
        const bool startsInPath = change == "switched off" || change == "on an ignored layer";
        GameObject* square = Box("square", {0, startsInPath ? 0.0f : 3.0f}, {1, 1}, nullptr, 10);
        Rigidbody2D* body = nullptr;
        if (change == "made static") {
            square->transform().SetLocalPosition({0, 0});
            body = square->AddComponent<Rigidbody2D>(BodyType::Dynamic);
        }
        GameObject* ball = FastBall("ball", {-3, 0}, {30, 0});
        ball->SetLayer(9);
        Physics2D::IgnoreLayerCollision(9, 11);
        e.Frame(kStep);  // the list is made with the square as it was
        if (change == "moved into the path") square->transform().SetLocalPosition({0, 0});
        if (change == "switched off") square->GetComponent<BoxCollider2D>()->SetEnabled(false);
        if (change == "on an ignored layer") square->SetLayer(11);
        if (change == "made static") body->SetType(BodyType::Static);
        for (int i = 0; i < 10; ++i) e.Frame(kStep);
        EXPECT_EQ(Velocity(ball).x < 0, c.bounces) << "at " << Where(ball).x;
        Physics2D::IgnoreLayerCollision(9, 11, false);
    }
}

namespace platform::testing {
namespace {

struct VolleyRun {
    std::vector<Vec2> where;            // every ball after every step
    std::vector<std::string> contacts;  // in the order they came
};

// A volley among squares that touch one another (a ball can meet two at the same moment,
// whichever order the candidates come in), a turned square, a kinematic bar and a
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
