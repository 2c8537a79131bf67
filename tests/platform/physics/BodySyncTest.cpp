/*
 * Checks that transforms, colliders and bodies agree after either side changes. The tests move
 * objects or parents, or set velocities, run frames, and then read the result from the transform
 * or by casting a ray at the shape itself. Moves made through a transform must reach the shapes,
 * while the motion of a body must come back into the transform of its object, through any parent.
 * Body and placement counts show that no stray bodies or needless work are left behind.
 */
#include "PhysicsFixture.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace platform;
using namespace platform::testing;

class BodySync : public PhysicsTest {
protected:
    // Where a ray from far left along y first meets something, or a large value.
    static float FirstHitX(float y) {
        // The ray ends at x = 50. A miss gives 1e9, which is why tests for empty space compare
        // against 1e8.
        auto hit = Physics2D::Raycast({-50, y}, {1, 0}, 100, Physics2D::kAllLayers);
        return hit ? hit->point.x : 1e9f;
    }
};

TEST_F(BodySync, CollidersFollowAMovedParentByTheNextStep) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* pool = GameObject::Create("pool", holder);
    Box("a", {0, 0}, {1, 1}, pool);
    Box("b", {0, 1.05f}, {1, 1}, pool);
    Step();
    EXPECT_NEAR(FirstHitX(1.05f), -0.5f, 1e-4f);

    // The shift puts "a" at (2, -1.05) and "b" at (2, 0), so both left faces lie at 1.5 and the
    // old height of 1.05 is empty.
    holder->transform().SetLocalPosition({2, -1.05f});
    EXPECT_NEAR(FirstHitX(0), 1.5f, 1e-4f);  // queries see it at once: "b" now sits at (2, 0)
    Step();
    EXPECT_NEAR(FirstHitX(0), 1.5f, 1e-4f);
    EXPECT_NEAR(FirstHitX(-1.05f), 1.5f, 1e-4f);
    EXPECT_GT(FirstHitX(1.05f), 1e8f);

    // The pool turns about its own origin, now (2, -1.05). The offset of "b", (0, 1.05), becomes
    // (-1.05, 0), so its centre lands at (0.95, -1.05) and its left face at 0.45.
    pool->transform().SetLocalRotation(90);  // a middle link of the chain turns
    Step();
    EXPECT_NEAR(FirstHitX(-1.05f), 2 - 1.05f - 0.5f, 1e-4f);  // "b" swung round to the left of "a"
    EXPECT_GT(FirstHitX(0), 1e8f);
}

TEST_F(BodySync, MovingBodyWritesBackThroughItsParentAndTeleportsWhenPlaced) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform().SetLocalPosition({10, 0});
    holder->transform().SetLocalRotation(90);
    // Velocity is in world axes although the parent is turned: the ball goes from (10, 0) to (15,
    // 0). Seen from the holder, that world offset of (5, 0) is turned back by 90 degrees to (0,
    // -5).
    GameObject* ball = Ball("ball", {0, 0}, {5, 0}, 0.1f, nullptr, holder);
    Step(50);  // one second
    EXPECT_NEAR(Where(ball).x, 15, 1e-3f);
    EXPECT_NEAR(Where(ball).y, 0, 1e-3f);
    EXPECT_NEAR(ball->transform().LocalPosition().x, 0, 1e-3f);  // local axes are turned
    EXPECT_NEAR(ball->transform().LocalPosition().y, -5, 1e-3f);

    // A placement replaces the position but keeps the velocity, so the next step adds 5 * 0.02 =
    // 0.1 to x.
    ball->transform().SetPosition({-3, 4, 0});  // placed at a launch point
    Step();
    EXPECT_NEAR(Where(ball).x, -3 + 5 * kStep, 1e-3f);
    EXPECT_NEAR(Where(ball).y, 4, 1e-3f);
    EXPECT_NEAR(Velocity(ball).x, 5, 1e-4f);

    holder->transform().SetLocalPosition({10, -1});  // moving the parent carries it along
    Step();
    EXPECT_NEAR(Where(ball).y, 3, 1e-3f);
}

TEST_F(BodySync, OnlyMovedChainsArePlacedAgain) {
    GameObject* board = GameObject::Create("board");
    for (int i = 0; i < 5; ++i) Box("square" + std::to_string(i), {i * 1.05f, 0}, {1, 1}, board);
    GameObject* pool = GameObject::Create("pool");
    pool->transform().SetLocalRotation(30);
    for (int i = 0; i < 5; ++i) Ball("ball" + std::to_string(i), {i * 1.0f, 5}, {3, 1}, 0.1f, nullptr, pool);
    // The first step may place new bodies; by the third, only the balls' own motion is left. The
    // turned pool makes each write-back go through a rotation, which must not be mistaken for a
    // move from outside.
    Step(3);
    EXPECT_EQ(physics.PlacedInLastStep(), 0);  // flying balls write back, nothing is re-placed

    // One change on the parent counts once for each of the five squares below it, and the step
    // after finds nothing changed.
    board->transform().Translate({0, -0.1f, 0});
    Step();
    EXPECT_EQ(physics.PlacedInLastStep(), 5);
    Step();
    EXPECT_EQ(physics.PlacedInLastStep(), 0);
}

TEST_F(BodySync, ShapesFollowTheLossyScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalScale({2, 2, 1});
    Box("box", {0, 0}, {1, 1}, parent);
    GameObject* round = GameObject::Create("round");
    round->transform().SetLocalPosition({0, 10});
    // A circle cannot become an ellipse, so uneven scale has to give one radius: the expected edge
    // at -1.5 is 0.5 times the larger factor, 3.
    round->transform().SetLocalScale({3, 1, 1});
    round->AddComponent<CircleCollider2D>(0.5f);
    Step();
    EXPECT_NEAR(FirstHitX(0), -1, 1e-4f);
    EXPECT_NEAR(FirstHitX(10), -1.5f, 1e-4f);

    parent->transform().SetLocalScale({4, 4, 1});
    Step();
    EXPECT_NEAR(FirstHitX(0), -2, 1e-4f);
}

TEST_F(BodySync, ColliderAddedBeforeItsRigidbodyMovesWithIt) {
    GameObject* ball = GameObject::Create("ball");
    auto* circle = ball->AddComponent<CircleCollider2D>(0.5f);
    // The collider exists before there is a body to join. It must move over to this one, and the
    // count of 1 shows that no second body stays behind.
    Rigidbody2D* body = ball->AddComponent<Rigidbody2D>();
    body->SetVelocity({0, 10});
    Step(10);
    EXPECT_EQ(circle->attachedRigidbody(), body);
    EXPECT_EQ(physics.BodyCount(), 1);
    // Ten steps of 0.02 s at speed 10 lift the centre to y = 2, where the ray meets the circle at
    // its full radius.
    EXPECT_NEAR(FirstHitX(2), -0.5f, 1e-3f);  // the shape went up with the body

    body->SetEnabled(false);  // the collider stays, on a static body of its own
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    Step(10);
    EXPECT_NEAR(FirstHitX(2), -0.5f, 1e-3f);
    EXPECT_EQ(physics.BodyCount(), 1);
}

TEST_F(BodySync, PooledBodyTakesVelocitySetWhileSwitchedOffAndSleeps) {
    GameObject* ball = Ball("ball", {0, 0}, {0, 0});
    ball->SetActive(false);
    Rigidbody2D* body = ball->GetComponent<Rigidbody2D>();
    // The velocity is set while the object is inactive and has to survive until it is switched on;
    // 50 steps then carry the ball 3 units.
    body->SetVelocity({3, 0});
    ball->SetActive(true);
    Step(50);
    EXPECT_NEAR(Where(ball).x, 3, 1e-3f);

    body->Sleep();
    EXPECT_FALSE(body->IsAwake());
    Step(10);
    EXPECT_NEAR(Where(ball).x, 3, 1e-3f);
    // Sleeping drops the velocity as well as stopping the motion, so after waking the ball needs a
    // new one.
    EXPECT_EQ(Velocity(ball), Vec2{});

    body->WakeUp();
    body->SetVelocity({0, 2});
    Step(50);
    EXPECT_NEAR(Where(ball).y, 2, 1e-3f);
}

TEST_F(BodySync, ClonesOfATemplateHaveBodiesOfTheirOwn) {
    GameObject* original = Ball("template", {0, 0}, {0, 0});
    // The inactive template has no body in the world, which is why two active clones give a count
    // of 2. Their velocities are set before they are switched on.
    original->SetActive(false);
    GameObject* a = GameObject::Instantiate(*original);
    GameObject* b = GameObject::Instantiate(*original);
    b->transform().SetLocalPosition({5, 5});
    a->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    b->GetComponent<Rigidbody2D>()->SetVelocity({0, 1});
    a->SetActive(true);
    b->SetActive(true);
    Step(50);
    EXPECT_NEAR(Where(a).x, 1, 1e-3f);
    EXPECT_NEAR(Where(b).y, 6, 1e-3f);
    EXPECT_EQ(physics.BodyCount(), 2);

    GameObject::Destroy(a);
    Step(50);
    EXPECT_NEAR(Where(b).y, 7, 1e-3f);
    EXPECT_EQ(physics.BodyCount(), 1);
}

TEST_F(BodySync, DegenerateShapesLogAndStayOutUntilFixed) {
    GameObject* o = GameObject::Create("broken");
    // Each shape fails in its own way: three points on one line, an edge with a single point, a
    // box of no width, a negative radius, and nine points where Box2D's usual limit is eight.
    auto* polygon = o->AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}});
    auto* edge = o->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{0, 0}});
    auto* box = o->AddComponent<BoxCollider2D>(Vec2{0, 1});
    auto* circle = o->AddComponent<CircleCollider2D>(-1.0f);
    auto* tooMany = o->AddComponent<PolygonCollider2D>(std::vector<Vec2>(9, Vec2{}));
    LogCapture log;
    Step();
    EXPECT_EQ(log.Count("left out of physics"), 5);
    for (Collider* c : std::initializer_list<Collider*>{polygon, edge, box, circle, tooMany})
        EXPECT_FALSE(c->IsInPhysics());

    // New points are enough to bring the polygon in at the next step. The triangle's left side
    // runs along x = -0.5, so the ray at 0.4 meets it there while the other four shapes stay out.
    polygon->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}});  // a corner triangle
    Step();
    EXPECT_TRUE(polygon->IsInPhysics());
    EXPECT_NEAR(FirstHitX(0.4f), -0.5f, 1e-4f);
}
