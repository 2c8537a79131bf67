#pragma once
// The input of the running game: one state, fed by the devices and by automation
// scripts, read by the UI event system and the game.
#include "platform/input/InputState.h"

namespace platform {

InputState& Input();

}  // namespace platform
