/*
 * Puts the balls' static volley state back to its starting values: direction straight up, both
 * counters zero, duplicate 1.
 */
#include "playfield/PlayfieldState.h"

#include "playfield/BallControll.h"
#include "playfield/BoardMeasures.h"

namespace PlayfieldState {

void ResetForScene() {
    BallControll::direction = {0, 1};
    BallControll::ballEnd = 0;
    BallControll::ballEndShow = 0;
    BallControll::posEnd = {0, BoardMeasures::kLaunchY};
    BallControll::duplicate = 1;
}

}  // namespace PlayfieldState
