// What the folders above play see of the controller: its status only once it has started,
// the level chosen for the next scene, and the calls they may make.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "playfield/CheckGameEndFail.h"
#include "playfield/GameControll.h"
#include "playfield/GameControllView.h"
#include "tests/playfield/PlayfieldFixture.h"

namespace {

using platform::GameObject;

// Starts from a board without a level, so the status fields show just what each test sets on the
// controller.
class GameControllViewTest : public playfield_test::PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        // Its scene start finds no such level and sets nothing up: an empty board.
        GameControll::levelPlaying = 999;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
    // Creates a panel that exists in either state, which lets a test tell a hidden panel from one
    // never assigned.
    static GameObject* Panel(bool shown) {
        GameObject* panel = GameObject::Create("Panel");
        panel->SetActive(shown);
        return panel;
    }
};

}  // namespace

TEST_F(GameControllViewTest, TheStatusIsTheStartedControllersTurn) {
    // The controller object exists here, but no frame has run, so the view must not treat it as
    // live yet.
    EXPECT_FALSE(GameControllView::Status().live) << "created, not yet started";
    EXPECT_FALSE(GameControllView::AimAndRelease()) << "nothing to aim with";
    Frames(1);
    GameControll::totalBall = 7;
    controller->score = 120;
    controller->star = 2;
    controller->endTurn = true;
    controller->posBallFirst = {1.5f, -4};
    controller->panelEndgame = Panel(true);
    controller->panelContinue = Panel(false);
    const GameControllStatus status = GameControllView::Status();
    EXPECT_TRUE(status.live);
    EXPECT_EQ(status.level, 999);
    EXPECT_EQ(status.totalBall, 7);
    EXPECT_EQ(status.score, 120);
    EXPECT_EQ(status.star, 2);
    EXPECT_TRUE(status.endTurn);
    EXPECT_TRUE(status.endgameShown);
    EXPECT_FALSE(status.reviveShown) << "there, but switched off";
    EXPECT_FALSE(status.comeBackShown) << "not there at all";
    EXPECT_EQ(status.posBallFirst, (platform::Vec2{1.5f, -4}));
    EXPECT_FLOAT_EQ(status.Ystart, controller->Ystart);

    controller->endTurn = false;
    EXPECT_FALSE(GameControllView::AimAndRelease()) << "no aim while a volley is out";
    // The fixture's pointer is cleared because the object is going away, and the frame that
    // follows lets the destruction take effect before the status is asked again.
    GameObject::Destroy(&controller->gameObject());
    controller = nullptr;
    Frames(1);
    EXPECT_FALSE(GameControllView::Status().live) << "its scene is gone";
}

// Levels count from 1 while the table counts from 0: level 2 takes startBalls[1], which is 6.
// Level 4 would need a fourth entry, so the ball count set before the retry stays at 1.
TEST_F(GameControllViewTest, ARetryGivesTheLevelItsStartBallsAndStartsItAfresh) {
    Frames(1);
    GameControll::startBalls = {4, 6, 9};
    struct Case {
        int level;
        int balls;
    } const cases[] = {{2, 6}, {3, 9}, {4, 1} /* past the table: the balls stay */};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameControllView::ChooseLevel(c.level);
        EXPECT_EQ(GameControllView::LevelPlaying(), c.level);
        // Both statics are set to used-up values before each retry, so the checks can't pass on
        // what the previous case left behind.
        GameControll::totalBall = 1;
        CheckGameEndFail::checkWatchedVideos = true;
        GameControllView::RetryLevel();
        EXPECT_EQ(GameControll::totalBall, c.balls);
        EXPECT_FALSE(CheckGameEndFail::checkWatchedVideos) << "a fresh attempt offers its revive again";
    }
}
