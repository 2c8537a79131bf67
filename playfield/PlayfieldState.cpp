/*
 * Puts the play field's statics back to their starting values at two depths. ResetForScene covers
 * the ball values a scene must not inherit, and ResetAll runs it first and then clears the
 * listeners and the state carried between scenes.
 */
#include "playfield/PlayfieldState.h"

#include "playfield/BallControll.h"
#include "playfield/BoardMeasures.h"
#include "playfield/CheckGameEndFail.h"
#include "playfield/ControlEndgame.h"
#include "playfield/GameControll.h"
#include "playfield/PlayerData.h"
#include "shell/BackDeviceGame.h"

namespace PlayfieldState {

void ResetForScene() {
    BallControll::direction = {0, 1};
    BallControll::ballEnd = 0;
    BallControll::ballEndShow = 0;
    // The next volley starts from the middle, x 0, at launch height, not from where the last
    // scene's balls came down.
    BallControll::posEnd = {0, BoardMeasures::kLaunchY};
    BallControll::duplicate = 1;
}

void ResetAll() {
    ResetForScene();
    BallControll::eventEndTurn.Clear();

    GameControll::eventBallComeBack.Clear();
    GameControll::eventX2.Clear();
    GameControll::evect_BallCollision.Clear();
    GameControll::evect_Star.Clear();
    GameControll::evect_Start.Clear();
    GameControll::instane = nullptr;
    GameControll::totalBall = 0;
    GameControll::levelPlaying = 0;
    GameControll::startBalls.clear();
    GameControll::keysDim.clear();
    GameControll::valuesDim.clear();
    GameControll::firstLoaded = false;
    GameControll::finishAdsVideo = false;

    CheckGameEndFail::checkWatchedVideos = false;
    ControlEndgame::win = false;
    BackDeviceGame::status = BackDeviceGame::kPlaying;

    // These four events are static, and PlayerData::Reset clears just the two that belong to the
    // instance, so they need clearing here. Prop numbers in the preferences store survive both.
    PlayerData::event_fireChange.Clear();
    PlayerData::event_IncreaseChange.Clear();
    PlayerData::event_propNumChange.Clear();
    PlayerData::event_propCDChange.Clear();
    PlayerData::Instance().Reset();
}

}  // namespace PlayfieldState
