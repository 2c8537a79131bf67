#pragma once
// What the folders above play see of the play controller `GameControll`: the level, the
// balls, the score and the turn's status to read, the few things they may ask of it, and
// its events (`GameControllEvents`, below every screen). The rest of the controller, its
// scene references and turn state, belongs to play: `GameControll.h` is included only
// inside `playfield/` and by play's own tests (the "Private to" line of playfield/README.md,
// which the architecture test holds the whole tree to).
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/RefList.h"
#include "platform/foundation/Math.h"
#include "playfield/shared/GameControllEvents.h"

class GameControll;

// The live controller's turn as the screens and the bot read it; `live` is false (and
// the rest zero) while there is no started controller.
struct GameControllStatus {
    bool live = false;
    int32_t level = 0;      // GameControll::levelPlaying
    int32_t totalBall = 0;  // balls for the next volley
    int32_t score = 0;
    int32_t star = 0;             // stars reached so far, 0 to 3
    bool endTurn = false;         // the board is at rest and the player may aim
    bool endgameShown = false;    // the level-end screen is up
    bool reviveShown = false;     // the revive panel is up
    bool comeBackShown = false;   // the come-back controls are up (a volley is out)
    platform::Vec2 posBallFirst;  // launch point of the next volley
    float Ystart = 0;             // the board's bottom row and its spacing
    float Yspace = 0;
};

struct GameControllView {
    // ---- What others read ----
    static GameControllStatus Status();
    static int32_t LevelPlaying();
    // The level's entry lists (item codes and numbers), as the pieces keep them.
    static const std::vector<int32_t>& KeysDim();
    static const std::vector<int32_t>& ValuesDim();

    // ---- What others may ask ----
    // The menu and the level map choose the level the next play scene starts.
    static void ChooseLevel(int32_t level);
    // The retry: the level's start balls back, then the live controller starts it afresh.
    static void RetryLevel();
    // The pause button of this controller (the back key's), if it is there.
    static void ButtonPause(const platform::Ref<GameControll>& controller);
    // Declares a component's reference to the controller (its `DeclareRefs`), where the
    // controller's type is not known.
    static void DeclareRef(platform::RefList& refs, platform::Ref<GameControll>& controller);
    // The live controller's come-back button.
    static void ButtonBallComeBack();
    // A press, drag and release on the touch area where the pointer is; true when it
    // started a volley.
    static bool AimAndRelease();
    // The revive panel's close button (the revive declined), if the panel is there.
    static void DeclineRevive();
};
