/*
 * Checks that a laser fires for each ball that touches it, stays until the turn ends, and then
 * clears its board entry and goes. Balls are flown into it by stepping the physics, and the
 * fixture's beam lists record where the beams appeared. The end-of-turn event is raised by hand,
 * since no volley is running.
 */
#include "PiecesFixture.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/Animator.h"
#include "playfield/ItemLaser.h"

using namespace pieces_test;

namespace {

class LaserTest : public PiecesTest {
protected:
    // The object is built inactive and switched on last, so its flags, animator and index are in
    // place before it comes to life. The board entry is filled too, so that a later clearing can
    // be seen.
    ItemLaser* Laser(Vec2 at, int32_t stt, bool horizontal, bool vertical, bool cross) {
        GameObject* o = Trigger("Laser", at, {0.9f, 0.9f}, 0, false);
        auto* laser = o->AddComponent<ItemLaser>();
        auto* animator = o->AddComponent<platform::Animator>();
        auto clip = std::make_shared<platform::AnimationClip>();
        clip->name = "lazerCross";
        clip->length = 0.5f;
        animator->AddState(clip);
        laser->anim = animator;
        laser->horizontal = horizontal;
        laser->vertical = vertical;
        laser->cross = cross;
        laser->stt = stt;
        GameControll::keysDim[stt] = 18;
        o->SetActive(true);
        return laser;
    }
};

}  // namespace

TEST_F(LaserTest, FiresForEveryBallAndLeavesAtTheEndOfTheTurnItWasTouched) {
    ItemLaser* touched = Laser({0, 2}, 10, false, false, true);
    ItemLaser* untouched = Laser({3, 2}, 11, true, false, false);
    BallControll::direction = {0, 1};
    // The start heights are -0.7, -1 and -1.3, so the balls arrive 0.3 apart. At speed 10 that is
    // 0.03 s between touches, longer than one 0.02 s physics step.
    for (float x : {-0.3f, 0.0f, 0.3f}) Ball({x, -1.0f - x}, 10);  // one after another
    Step(40);

    EXPECT_TRUE(touched->active);
    EXPECT_EQ(touched->anim->CurrentState(), "lazerCross");
    EXPECT_FALSE(untouched->active);
    // Three balls, each firing the cross laser's row and column beam.
    EXPECT_EQ(beamRows, std::vector<Vec3>(3, Vec3(0, 2, 0)));
    EXPECT_EQ(beamColumns, std::vector<Vec3>(3, Vec3(0, 0.59f, 0)));
    EXPECT_TRUE(touched->gameObject().ActiveSelf());

    BallControll::eventEndTurn.Raise();
    EXPECT_FALSE(touched->gameObject().ActiveSelf());
    EXPECT_EQ(GameControll::keysDim[10], 0);
    EXPECT_TRUE(untouched->gameObject().ActiveSelf());
    EXPECT_EQ(GameControll::keysDim[11], 18);
    EXPECT_EQ(BallControll::eventEndTurn.Count(), 1);  // only the one still on the board
}

TEST_F(LaserTest, BeamHitsEverySquareItCrosses) {
    ItemLaser* laser = Laser({-3, 1}, 0, true, false, false);
    Item* inRow = Square({2, 1}, 5, 1);
    Item* otherRow = Square({2, 3}, 5, 2);
    BallControll::direction = {0, 1};
    // The ball flies straight up at x = -3, far from both squares at x = 2, so only the beam can
    // lower a number.
    Ball({-3, 0}, 10);
    Step(20);
    ASSERT_TRUE(laser->active);
    EXPECT_EQ(inRow->value, 4);
    EXPECT_EQ(otherRow->value, 5);
}
