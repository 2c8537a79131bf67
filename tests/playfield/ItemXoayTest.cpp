/*
 * Checks that an ItemXoay hit by a ball is switched off and its keysDim entry cleared only once
 * eventEndTurn is raised, while one that no ball reached keeps both.
 */
#include "PiecesFixture.h"
#include "playfield/ItemXoay.h"

using namespace pieces_test;

TEST_F(PiecesTest, ItemXoayTouchedByABallLeavesAtTheEndOfThatTurn) {
    auto rotating = [](const char* name, Vec2 at, int32_t stt) {
        GameObject* o = Trigger(name, at, {0.8f, 0.8f}, 0, false);
        o->AddComponent<ItemXoay>()->stt = stt;
        GameControll::keysDim[stt] = 24;
        o->SetActive(true);
        return o->GetComponent<ItemXoay>();
    };
    ItemXoay* touched = rotating("touched", {0, 2}, 3);
    ItemXoay* untouched = rotating("untouched", {3, 2}, 4);
    BallControll::direction = {0, 1};
    Ball({0, 0}, 10);
    Step(20);
    EXPECT_TRUE(touched->active);
    EXPECT_FALSE(untouched->active);

    BallControll::eventEndTurn.Raise();
    EXPECT_FALSE(touched->gameObject().ActiveSelf());
    EXPECT_EQ(GameControll::keysDim[3], 0);
    EXPECT_TRUE(untouched->gameObject().ActiveSelf());
    EXPECT_EQ(GameControll::keysDim[4], 24);

    // Placed again next turn, it starts untouched and listens again.
    touched->gameObject().SetActive(true);
    EXPECT_FALSE(touched->active);
    // One listener for each of the two items: switching off must have removed the touched one's,
    // or its return would make three.
    EXPECT_EQ(BallControll::eventEndTurn.Count(), 2);
}
