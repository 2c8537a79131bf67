// Counts heap allocations made through operator new while the world steps. Box2D's own
// pools allocate with malloc, outside this count; what is counted is the engine layer's
// part of a step: sync, write-back, event buffers, trigger pairs and the calls.
#include "PhysicsFixture.h"
#include "support/AllocationCounter.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Counts events without storing them.
class Counter : public BehaviourOf<Counter> {
public:
    void OnContactBegin(const Contact&) override { ++contacts; }
    void OnTriggerEnter(Collider&) override { ++triggers; }
    int contacts = 0, triggers = 0;
};

}  // namespace

// Box2D balls, and ball bodies.
class PhysicsWorldSteps : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PhysicsWorldSteps, WarmStepDoesNotAllocate) {
    auto elastic = std::make_shared<PhysicsMaterial2D>(1.0f, 0.0f);
    Walls(4, 4);
    GameObject* holder = GameObject::Create("holder");
    for (int i = 0; i < 5; ++i) Box("square" + std::to_string(i), {i * 1.05f - 2, 1}, {1, 1}, holder);
    Box("zone", {0, -2}, {6, 1}, nullptr, 0, true)->AddComponent<Counter>();
    Counter* counter = nullptr;
    for (int i = 0; i < 20; ++i) {
        GameObject* ball = Ball("ball" + std::to_string(i), {i * 0.3f - 3, -3},
                                Vec2{0.3f + i * 0.1f, 1}.Normalized() * 30, 0.1f, elastic);
        ball->SetLayer(9);
        ball->GetComponent<Rigidbody2D>()->SetBallBody(GetParam());
        counter = ball->AddComponent<Counter>();
    }
    Physics2D::IgnoreLayerCollision(9, 9);
    for (int i = 0; i < 500; ++i) physics.FixedStep(kStep);

    const long before = platform::testing::AllocationCount();
    for (int i = 0; i < 500; ++i) {
        // The board moves now and then, as it does between turns.
        if (i % 100 == 0) holder->transform().Translate({0, -0.01f, 0});
        physics.FixedStep(kStep);
    }
    EXPECT_EQ(platform::testing::AllocationCount() - before, 0);
    EXPECT_GT(counter->contacts + counter->triggers, 0);  // the steps did report events
}

INSTANTIATE_TEST_SUITE_P(BodyKinds, PhysicsWorldSteps, ::testing::Bool());
