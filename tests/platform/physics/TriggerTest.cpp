/*
 * Checks when trigger entries are reported: once to each side when an overlap begins, not again
 * while it lasts, and anew after either side was switched off and on. The tests place, move or
 * switch objects, run steps, and compare the names that each recorder has gathered. Many pairs
 * consist of two static objects, which Box2D itself makes no contacts for, so their overlaps have
 * to be found by other means.
 */
#include <algorithm>

#include "PhysicsFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Takes a copy, so the recorder's log keeps its order. Used where several entries arrive in one
// step and their order does not matter.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

class Triggers : public PhysicsTest {};

TEST_F(Triggers, StaticSquareCarriedByMovingParentEntersStaticTriggerOnce) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* square = Box("square", {0, 2}, {1, 1}, holder, 10);
    GameObject* bottom = Box("bottom", {0, -2}, {10, 0.5f}, nullptr, 10, true);
    PhysicsRecorder* squareLog = Record(square);
    PhysicsRecorder* bottomLog = Record(bottom);

    // The trigger's top edge is at -1.75; the square's bottom edge starts at 1.5.
    for (int row = 1; row <= 3; ++row) {
        // The square's bottom edge moves to 0.5, -0.5 and then -1.5.
        holder->transform().SetLocalPosition({0, -1.0f * row});
        Step();
    }
    EXPECT_TRUE(bottomLog->triggers.empty());  // bottom edge at -1.5: not there yet

    // The square now spans -2.5 to -1.5 and overlaps the trigger, which spans -2.25 to -1.75.
    holder->transform().SetLocalPosition({0, -4});
    Step();  // the very next step sees it
    EXPECT_EQ(bottomLog->triggers, std::vector<std::string>{"square"});
    EXPECT_EQ(squareLog->triggers, std::vector<std::string>{"bottom"});

    holder->transform().SetLocalPosition({0, -4.2f});  // moving on inside: still the same overlap
    Step(20);
    EXPECT_EQ(bottomLog->triggers.size(), 1u);
    EXPECT_EQ(squareLog->triggers.size(), 1u);
    EXPECT_FALSE(bottomLog->steppingDuringCallback);
}

TEST_F(Triggers, TriggerSwitchedOnOverStaticSquaresReportsEachOnceAndAgainAfterOffOn) {
    for (int i = 0; i < 3; ++i) Box("square" + std::to_string(i), {i * 1.05f, 0}, {1, 1}, nullptr, 10);
    Box("far", {0, 3}, {1, 1}, nullptr, 10);
    // The blast spans x from -0.95 to 3.05 and so touches all three squares, while "far" sits well
    // above its half height of 0.25.
    GameObject* blast = Box("blast", {1.05f, 0}, {4, 0.5f}, nullptr, 13, true);
    blast->SetActive(false);
    PhysicsRecorder* blastLog = Record(blast);
    Step(3);

    blast->SetActive(true);
    Step();
    EXPECT_EQ(Sorted(blastLog->triggers), (std::vector<std::string>{"square0", "square1", "square2"}));
    Step(10);
    EXPECT_EQ(blastLog->triggers.size(), 3u);

    blast->SetActive(false);
    Step();
    blast->SetActive(true);
    Step();
    // Each time it is switched on counts as three new entries, so the log grows from 3 to 6, and
    // later to 9.
    EXPECT_EQ(blastLog->triggers.size(), 6u);

    // Off and on again between two steps: a new entry, so it reports once more.
    blast->SetActive(false);
    // No step sees the object switched off, so the switch itself must end the old overlaps;
    // comparing the states at two steps would show no change.
    blast->SetActive(true);
    Step();
    EXPECT_EQ(blastLog->triggers.size(), 9u);
}

TEST_F(Triggers, ObjectSwitchedOnInsideTriggerReportsOncePerEntry) {
    GameObject* zone = Box("zone", {0, 0}, {4, 4}, nullptr, 0, true);
    PhysicsRecorder* zoneLog = Record(zone);
    GameObject* piece = Box("piece", {0, 0}, {1, 1});
    PhysicsRecorder* pieceLog = Record(piece);
    Step(5);
    EXPECT_EQ(zoneLog->triggers, std::vector<std::string>{"piece"});
    EXPECT_EQ(pieceLog->triggers, std::vector<std::string>{"zone"});

    // This time the object inside goes off and on rather than the trigger, and only by its
    // collider. Both sides must still count the return as a new entry.
    piece->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Step();
    piece->GetComponent<BoxCollider2D>()->SetEnabled(true);
    Step(5);
    EXPECT_EQ(zoneLog->triggers.size(), 2u);
    EXPECT_EQ(pieceLog->triggers.size(), 2u);
}

TEST_F(Triggers, TwoTriggersReportTheirPairOnce) {
    // Both boxes are triggers and overlap from x = 0 to 0.5. The pair could be found from either
    // side, yet each log may hold the other's name only once.
    PhysicsRecorder* a = Record(Box("a", {0, 0}, {1, 1}, nullptr, 0, true));
    PhysicsRecorder* b = Record(Box("b", {0.5f, 0}, {1, 1}, nullptr, 0, true));
    Step(3);
    EXPECT_EQ(a->triggers, std::vector<std::string>{"b"});
    EXPECT_EQ(b->triggers, std::vector<std::string>{"a"});
}

TEST_F(Triggers, LayerMatrixKeepsIgnoredLayersApart) {
    Physics2D::IgnoreLayerCollision(10, 13);
    Box("square", {0, 0}, {1, 1}, nullptr, 10);
    Box("wall", {1.05f, 0}, {1, 1}, nullptr, 16);
    // The blast spans x from -1 to 2 and covers both boxes, so only the ignored pair of layers 10
    // and 13 keeps "square" out of the log.
    PhysicsRecorder* blast = Record(Box("blast", {0.5f, 0}, {3, 0.5f}, nullptr, 13, true));
    Step(2);
    EXPECT_EQ(blast->triggers, std::vector<std::string>{"wall"});
}

TEST_F(Triggers, MovingBallPassesThroughTriggerUnpushedAndReportsOnce) {
    GameObject* ball = Ball("ball", {-3, 0}, {20, 0});
    PhysicsRecorder* ballLog = Record(ball);
    PhysicsRecorder* zone = Record(Box("zone", {0, 0}, {1, 1}, nullptr, 0, true));
    // The ball covers 0.4 units a step, so it overlaps the zone for several steps but is reported
    // once. Thirty steps take it 12 units, from -3 to about 9, if nothing slows it.
    Step(30);
    EXPECT_EQ(zone->triggers, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballLog->triggers, std::vector<std::string>{"zone"});
    EXPECT_TRUE(ballLog->contacts.empty());
    EXPECT_FLOAT_EQ(Velocity(ball).x, 20);
    EXPECT_GT(Where(ball).x, 3);
}

TEST_F(Triggers, HandlerSwitchingTheOtherOffIsSafeAndSilencesIt) {
    GameObject* zone = Box("zone", {0, 0}, {4, 4}, nullptr, 0, true);
    PhysicsRecorder* zoneLog = Record(zone);
    // The test relies on the zone's handler being called before that of the object that entered.
    // Switching "a" off must cancel its own pending call without losing the zone's entry for "b",
    // and the other way round.
    zoneLog->onTrigger = [](Collider& other) { other.gameObject().SetActive(false); };
    GameObject* a = Box("a", {-1, 0}, {1, 1});
    GameObject* b = Box("b", {1, 0}, {1, 1});
    PhysicsRecorder* aLog = Record(a);
    PhysicsRecorder* bLog = Record(b);
    Step(3);
    EXPECT_EQ(Sorted(zoneLog->triggers), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(aLog->triggers.empty());  // switched off before its own call
    EXPECT_TRUE(bLog->triggers.empty());
    EXPECT_FALSE(a->GetComponent<BoxCollider2D>()->IsInPhysics());
    EXPECT_FALSE(b->GetComponent<BoxCollider2D>()->IsInPhysics());
}
