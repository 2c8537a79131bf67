#pragma once
// The live play field as the bot sees it when it aims: the controller's launch point and
// ball count, the inner faces of the play scene's walls, and every piece on the board,
// read from the pools with its collider's shape and its number.
#include "autoplay/ShotBoard.h"

struct GameControllStatus;

namespace autoplay {

ShotBoard ReadBoard(const GameControllStatus& play);

}  // namespace autoplay
