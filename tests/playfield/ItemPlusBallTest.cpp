/*
 * Checks that a plus-ball pickup touched by two balls in one physics step still gives one ball,
 * one sound and one effect, and that switching it on again makes it ready for use.
 */
#include "PiecesFixture.h"
#include "playfield/ItemPlusBall.h"

using namespace pieces_test;

TEST_F(PiecesTest, ItemPlusBallCountsOnceWhenTwoBallsTouchItTogether) {
    GameObject* o = Trigger("PlusBall", {0, 1}, {0.6f, 0.6f}, 0, false);
    auto* pickup = o->AddComponent<ItemPlusBall>();
    pickup->stt = 5;
    GameControll::keysDim[5] = 21;
    o->SetActive(true);
    GameControll::totalBall = 4;
    BallControll::ballEndShow = 1;
    int effects = 0;
    // Effects already showing are subtracted here and all showing ones are added after the touch,
    // so the sum is the number of new ones.
    for (const auto& m : Pools().effectPlusBallPooler->PooledObjects) effects -= m->ActiveSelf() ? 1 : 0;

    BallControll::direction = {0, 1};
    Ball({-0.1f, 0}, 10);
    Ball({0.1f, 0}, 10);  // side by side: both arrive in the same step
    Step(10);

    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_TRUE(pickup->active);
    EXPECT_EQ(GameControll::keysDim[5], 0);
    EXPECT_EQ(GameControll::totalBall, 5);
    EXPECT_EQ(BallControll::ballEndShow, 2);
    EXPECT_EQ(Plays(Sounds().soundPlusBall), 1);
    for (const auto& m : Pools().effectPlusBallPooler->PooledObjects) effects += m->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(effects, 1);

    // Placed again, it can be collected again.
    o->SetActive(true);
    EXPECT_FALSE(pickup->active);
}
