/*
 * Passes requests from the screens to the play controller and copies its state out for them. The
 * level, the ball count and the board lists are static, so they can be used with no play scene
 * loaded. Score, stars, turn and panels belong to the live object and are read through Started(),
 * which gives null until the controller has started. ChooseLevel therefore just stores a number,
 * while RetryLevel sets the static ball count and then restarts the live controller.
 */
#include "playfield/GameControllView.h"

#include "platform/core/GameObject.h"
#include "playfield/ControlContinue.h"
#include "playfield/GameControll.h"

namespace {

bool Showing(const platform::Ref<platform::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

// The controller of the play scene once it has started; null before and after.
GameControll* Started() {
    GameControll* controller = GameControll::instane.Get();
    return controller && controller->IsStarted() ? controller : nullptr;
}

}  // namespace

GameControllStatus GameControllView::Status() {
    GameControllStatus status;
    const GameControll* c = Started();
    if (!c) return status;
    status.live = true;
    status.level = GameControll::levelPlaying;
    status.totalBall = GameControll::totalBall;
    status.score = c->score;
    status.star = c->star;
    status.endTurn = c->endTurn;
    status.endgameShown = Showing(c->panelEndgame);
    status.reviveShown = Showing(c->panelContinue);
    status.comeBackShown = Showing(c->groupBallComeBack);
    status.posBallFirst = c->posBallFirst;
    status.Ystart = c->Ystart;
    status.Yspace = c->Yspace;
    return status;
}

int32_t GameControllView::LevelPlaying() {
    return GameControll::levelPlaying;
}

const std::vector<int32_t>& GameControllView::KeysDim() {
    return GameControll::keysDim;
}

const std::vector<int32_t>& GameControllView::ValuesDim() {
    return GameControll::valuesDim;
}

void GameControllView::ChooseLevel(int32_t level) {
    GameControll::levelPlaying = level;
}

void GameControllView::RetryLevel() {
    const int level = GameControll::levelPlaying;
    // Levels count from 1 and the list from 0, so level 3 takes startBalls[2]. A level outside the
    // list keeps the current ball count, and the restart below still runs.
    if (level >= 1 && level <= static_cast<int>(GameControll::startBalls.size()))
        GameControll::totalBall = GameControll::startBalls[level - 1];
    if (GameControll* controller = GameControll::instane.Get()) controller->StartPlay();
}

void GameControllView::ButtonPause(const platform::Ref<GameControll>& controller) {
    if (controller) controller->ButtonPause();
}

void GameControllView::DeclareRef(platform::RefList& refs, platform::Ref<GameControll>& controller) {
    refs(controller);
}

void GameControllView::ButtonBallComeBack() {
    if (GameControll* c = Started()) c->ButtonBallComeBack();
}

bool GameControllView::AimAndRelease() {
    GameControll* c = Started();
    if (!c || !c->endTurn) return false;  // a volley is out, or the level is not set up
    c->PointerDown();
    c->PointerDrag();
    c->PointerUp();
    // endTurn was true on entry and StartVolley clears it, so false here means the release
    // launched a volley. A release that launched nothing leaves it true, and the caller gets
    // false.
    return !c->endTurn;
}

void GameControllView::DeclineRevive() {
    GameControll* c = Started();
    if (!c || !c->panelContinue) return;
    if (ControlContinue* panel = c->panelContinue->GetComponent<ControlContinue>()) panel->ButtonClose();
}
