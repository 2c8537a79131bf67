#include "PhysicsFixture.h"
#include "platform/physics/EdgeCollider2D.h"

using namespace platform;
using namespace platform::testing;

class Contacts : public PhysicsTest {};

TEST_F(Contacts, ArriveAfterTheStepWithEachObjectsOwnView) {
    GameObject* floor = Box("floor", {0, -0.5f}, {10, 1});
    GameObject* ball = Ball("ball", {0, 1}, {0, -10});
    PhysicsRecorder* floorLog = Record(floor);
    PhysicsRecorder* ballLog = Record(ball);
    Step(20);

    ASSERT_EQ(ballLog->contacts.size(), 1u);
    ASSERT_EQ(floorLog->contacts.size(), 1u);
    EXPECT_FALSE(ballLog->steppingDuringCallback);
    EXPECT_FALSE(floorLog->steppingDuringCallback);

    const Contact& b = ballLog->contacts[0];
    EXPECT_EQ(b.ownCollider, ball->GetComponent<Collider>());
    EXPECT_EQ(b.otherCollider, floor->GetComponent<Collider>());
    EXPECT_EQ(b.otherGameObject, floor);
    EXPECT_NEAR(b.normal.x, 0, 1e-5f);
    EXPECT_NEAR(b.normal.y, 1, 1e-5f);  // from the floor toward the ball
    EXPECT_NEAR(b.point.y, 0, 0.02f);
    EXPECT_NEAR(b.relativeVelocity.y, -10, 1e-3f);

    const Contact& f = floorLog->contacts[0];
    EXPECT_EQ(f.otherGameObject, ball);
    EXPECT_NEAR(f.normal.y, -1, 1e-5f);
    EXPECT_NEAR(f.relativeVelocity.y, 10, 1e-3f);
}

TEST_F(Contacts, HandlerSwitchingTheOtherOffIsSafe) {
    GameObject* square = Box("square", {0, 0}, {1, 1});
    GameObject* ball = Ball("ball", {0, 2}, {0, -20});
    PhysicsRecorder* squareLog = Record(square);
    PhysicsRecorder* ballLog = Record(ball);
    squareLog->onContact = [](const Contact& c) { c.otherGameObject->SetActive(false); };
    ballLog->onContact = [](const Contact& c) { c.otherGameObject->SetActive(false); };
    Step(20);

    // Whichever side is called first switches the other off; the other hears nothing.
    EXPECT_EQ(squareLog->contacts.size() + ballLog->contacts.size(), 1u);
    GameObject* off = squareLog->contacts.empty() ? square : ball;
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_FALSE(off->GetComponent<Collider>()->IsInPhysics());
    EXPECT_EQ(physics.BodyCount(), 1);
}

TEST_F(Contacts, HandlerSwitchingItsOwnSideOffSkipsTheRestOfTheObjectsBehaviours) {
    enum What { OwnObject, OwnCollider, OtherCollider };
    for (What what : {OwnObject, OwnCollider, OtherCollider}) {
        Engine e;
        PhysicsWorld world(e);
        GameObject* square = Box("square", {0, 0}, {1, 1});
        PhysicsRecorder* first = Record(square);
        PhysicsRecorder* second = Record(square);
        first->onContact = [square, what](const Contact& c) {
            if (what == OwnObject) square->SetActive(false);
            if (what == OwnCollider) c.ownCollider->SetEnabled(false);
            if (what == OtherCollider) c.otherCollider->SetEnabled(false);  // a recalled ball
        };
        Ball("ball", {0, 2}, {0, -20});
        for (int i = 0; i < 20; ++i) e.Frame(kStep);
        EXPECT_EQ(first->contacts.size(), 1u) << what;
        // The square itself gone: its other behaviours hear nothing more. Only the ball
        // gone: the contact did happen, and the square's other behaviours still hear it.
        EXPECT_EQ(second->contacts.size(), what == OtherCollider ? 1u : 0u) << what;
    }
}

TEST_F(Contacts, SquareBreakingOnAHitStillCountsAsAContactForTheBall) {
    GameObject* square = Box("square", {0, 0}, {1, 1});
    GameObject* ball = Ball("ball", {0, 2}, {0, -20});
    PhysicsRecorder* squareLog = Record(square);
    PhysicsRecorder* ballLog = Record(ball);
    squareLog->onContact = [square](const Contact&) { square->SetActive(false); };
    Step(20);
    EXPECT_EQ(squareLog->contacts.size(), 1u);
    ASSERT_EQ(ballLog->contacts.size(), 1u);
    EXPECT_EQ(ballLog->contacts[0].otherGameObject, square);
}

TEST_F(Contacts, HandlerDestroyingTheOtherIsSafe) {
    GameObject* square = Box("square", {0, 0}, {1, 1});
    GameObject* ball = Ball("ball", {0, 2}, {0, -20});
    int calls = 0;  // counted out here: one of the two recorders is deleted at the frame's end
    auto destroyOther = [&calls](const Contact& c) {
        ++calls;
        GameObject::Destroy(c.otherGameObject);
    };
    Record(square)->onContact = destroyOther;
    Record(ball)->onContact = destroyOther;
    Ref<GameObject> squareRef(square), ballRef(ball);
    Step(20);
    // Whichever side is called first destroys the other, which hears nothing.
    EXPECT_EQ(calls, 1);
    EXPECT_NE(static_cast<bool>(squareRef), static_cast<bool>(ballRef));
    EXPECT_EQ(physics.BodyCount(), 1);
}

TEST_F(Contacts, OnePerColliderPairPerStepEvenAcrossSegments) {
    // The ball lands on the joint of two segments of one edge collider: two Box2D
    // contacts in the same step, one report.
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-1, 0}, {0, 0}, {1, 0}});
    PhysicsRecorder* groundLog = Record(ground);
    Ball("ball", {0, 1}, {0, -10});
    Step(20);
    EXPECT_EQ(groundLog->contacts.size(), 1u);
}

TEST_F(Contacts, LayerMatrixDecidesWhetherBallsMeet) {
    struct Case {
        bool ignore;
        bool meet;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        Engine e;
        PhysicsWorld world(e);
        Physics2D::IgnoreLayerCollision(9, 9, c.ignore);
        GameObject* a = Ball("a", {-1, 0}, {10, 0});
        GameObject* b = Ball("b", {1, 0}, {-10, 0});
        a->SetLayer(9);
        b->SetLayer(9);
        PhysicsRecorder* aLog = Record(a);
        for (int i = 0; i < 20; ++i) e.Frame(kStep);
        EXPECT_EQ(!aLog->contacts.empty(), c.meet) << "ignore " << c.ignore;
        EXPECT_EQ(Where(a).x > 0, !c.meet) << "ignore " << c.ignore;  // passed through the other
    }
}

TEST_F(Contacts, LayerMatrixIsSymmetricAndFreshPerWorld) {
    Physics2D::IgnoreLayerCollision(9, 10);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 9));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 9));
    {
        PhysicsWorld other(engine);
        EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 10));
    }
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 10));
    Physics2D::IgnoreLayerCollision(9, 10, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 10));

    LogCapture log;
    Physics2D::IgnoreLayerCollision(9, 32);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(Contacts, LayerChangesReachContactsAlreadyMade) {
    // The balls' bounds already overlap (so Box2D holds a contact for them) when they are
    // told to ignore each other: by the layer table, or by moving to an ignored layer.
    for (bool byTable : {true, false}) {
        Engine e;
        PhysicsWorld world(e);
        if (!byTable) Physics2D::IgnoreLayerCollision(9, 9);
        GameObject* a = Ball("a", {-0.15f, 0}, {0, 0});
        GameObject* b = Ball("b", {0.15f, 0}, {-2, 0});
        e.Frame(kStep);
        if (byTable) {
            a->SetLayer(9);
            b->SetLayer(9);
            e.Frame(kStep);
            Physics2D::IgnoreLayerCollision(9, 9);
        } else {
            a->SetLayer(9);
            b->SetLayer(9);
        }
        for (int i = 0; i < 30; ++i) e.Frame(kStep);
        EXPECT_LT(Where(b).x, -0.5f) << "by table " << byTable;
        EXPECT_FLOAT_EQ(Velocity(a).x, 0) << "by table " << byTable;
    }
}

TEST_F(Contacts, BouncinessChangeReachesFixturesAndLiveContacts) {
    auto material = std::make_shared<PhysicsMaterial2D>(0.0f, 0.0f);
    Box("wall", {-0.5f, 0}, {1, 3});
    // Close enough that Box2D already holds a contact with the wall for it.
    GameObject* near = Ball("near", {0.15f, 0.5f}, {-1, 0}, 0.1f, material);
    GameObject* far = Ball("far", {2, -0.5f}, {-4, 0}, 0.1f, material);
    Step();
    material->SetBounciness(1);
    Step(60);
    EXPECT_NEAR(Velocity(near).x, 1, 1e-3f);
    EXPECT_NEAR(Velocity(far).x, 4, 1e-3f);
}
