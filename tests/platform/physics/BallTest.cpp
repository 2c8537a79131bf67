/*
 * Sends one small, fast elastic ball round a walled arena with a unit square in it. One test
 * checks that thousands of bounces leave its speed within one percent, the other that its centre
 * is not found inside the square or past a wall after a step. Both read the ball between engine
 * frames, so what happens within a step shows only in its result.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

using namespace platform;
using namespace platform::testing;

class Balls : public PhysicsTest {
protected:
    std::shared_ptr<PhysicsMaterial2D> elastic = std::make_shared<PhysicsMaterial2D>(1.0f, 0.0f);
};

TEST_F(Balls, KeepTheirSpeedOverThousandsOfBounces) {
    Walls(2, 2);
    Box("square", {0.3f, -0.2f}, {1, 1});
    const float speed = 40;
    const Vec2 dir = Vec2{0.83f, 0.31f}.Normalized();
    GameObject* ball = Ball("ball", {-1.5f, 1.5f}, dir * speed, 0.1f, elastic);
    PhysicsRecorder* log = Record(ball);

    float lowest = speed, highest = speed;
    int steps = 0;
    // The contact count normally ends the loop. The step cap stops a ball that no longer hits
    // anything from running for ever, and the size check below then fails.
    while (log->contacts.size() < 3000 && steps < 100000) {
        Step();
        ++steps;
        float v = Velocity(ball).Length();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GE(log->contacts.size(), 3000u);
    EXPECT_GT(lowest, speed * 0.99f);
    EXPECT_LT(highest, speed * 1.01f);
}

TEST_F(Balls, NeverPassThroughWallsOrSquaresAt100UnitsPerSecond) {
    const float half = 6, radius = 0.1f, slop = 0.02f;
    Walls(half, half);
    Box("square", {0, 0}, {1, 1});
    GameObject* ball = Ball("ball", {0, 0}, {0, 0}, radius, elastic);
    Rigidbody2D* body = ball->GetComponent<Rigidbody2D>();

    for (int k = 0; k < 90; ++k) {
        // Ninety turns of 4 degrees make a full circle; the extra 0.01 radians keep the ball off
        // the exact axes.
        float angle = k * 4.0f * kDegToRad + 0.01f;
        Vec2 toward{std::cos(angle), std::sin(angle)};
        // Start 4 units out, aimed at the square (and on past it, to a wall).
        ball->transform().SetPosition(toward * 4);
        // With 50 steps to the second this is 2 units a step, twice the square's width, so testing
        // end positions alone could miss it.
        body->SetVelocity(-toward * 100);
        for (int i = 0; i < 60; ++i) {
            Step();
            Vec2 p = Where(ball);
            // Touching puts the centre 0.6 from the square's middle on one axis; the slop allows
            // 0.58.
            ASSERT_FALSE(std::fabs(p.x) < 0.5f + radius - slop && std::fabs(p.y) < 0.5f + radius - slop)
                << "inside the square at angle " << k * 4 << ", step " << i;
            ASSERT_LT(std::max(std::fabs(p.x), std::fabs(p.y)), half - radius + slop)
                << "through a wall at angle " << k * 4 << ", step " << i;
        }
        EXPECT_NEAR(Velocity(ball).Length(), 100, 1.0f) << "angle " << k * 4;
    }
}
