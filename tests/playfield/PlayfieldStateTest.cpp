// What a play scene start resets: it drops what a volley left in
// mid-flight carries over, and keeps what the level map or the previous level handed on.
#include <gtest/gtest.h>

#include "platform/core/GlobalState.h"
#include "playfield/BallControll.h"
#include "playfield/CheckGameEndFail.h"
#include "playfield/ControlEndgame.h"
#include "playfield/GameControll.h"
#include "playfield/PlayfieldState.h"
#include "shell/services/PlayerData.h"

namespace {

// A scene left in the middle of a sped-up volley, with a level chosen for the next one.
void LeaveMidVolley() {
    BallControll::duplicate = 4;
    BallControll::ballEnd = 3;
    BallControll::ballEndShow = 3;
    BallControll::posEnd = {2.5f, BallControll::kLaunchY};
    GameControll::levelPlaying = 7;
    GameControll::totalBall = 12;
    GameControll::keysDim = {1, 0, 1};
    CheckGameEndFail::checkWatchedVideos = true;
    ControlEndgame::win = true;
    GameControll::eventX2.Add(&GameControll::levelPlaying, [] {});
}

TEST(PlayfieldState, ASceneStartDropsTheVolleyAndKeepsWhatTheLevelChoiceHandedOn) {
    LeaveMidVolley();
    PlayfieldState::ResetForScene();
    EXPECT_EQ(BallControll::duplicate, 1) << "the next volley starts at normal speed";
    EXPECT_EQ(BallControll::ballEnd, 0);
    EXPECT_EQ(BallControll::ballEndShow, 0);
    EXPECT_EQ(BallControll::posEnd, (platform::Vec2{0, BallControll::kLaunchY}));
    EXPECT_EQ(GameControll::levelPlaying, 7);
    EXPECT_EQ(GameControll::totalBall, 12);
    EXPECT_EQ(GameControll::keysDim.size(), 3u);
    EXPECT_EQ(GameControll::eventX2.Count(), 1) << "listeners that live across scenes stay";
    platform::ResetGlobalState();
    EXPECT_EQ(GameControll::levelPlaying, 0) << "the one reset puts back what a scene start keeps";
    EXPECT_EQ(GameControll::totalBall, 0);
    EXPECT_TRUE(GameControll::keysDim.empty());
    EXPECT_FALSE(GameControll::eventX2.HasListeners());
}

}  // namespace
