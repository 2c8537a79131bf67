#pragma once
// The autoplay mode of the game's program: `--autoplay LEVEL [--seed S]` plays that level
// through the real game (boot, play scene, controller, physics, level end) with the bot
// at the controls, headless and with nothing drawn, as fast as the machine runs, until the
// level is won or lost; then prints one result line (RunResult.h) on standard output.
//
// Unless --data-dir names one, the run has a data folder of its own, made empty for it and
// removed after it, so a player's save and best stars are never touched. The seed (a fresh
// one when none is given, and printed) seeds the game's random numbers and the bot's.
//
// Exit status: 0 for a win or a lose, 2 for a command line that cannot be played, 1 for a
// level that cannot be set up or a run that could not be made; the line says why.
#include "platform/app/App.h"

namespace autoplay {

// Whether the command line asks for the bot.
bool Requested(int argc, const char* const* argv);

// Runs the whole program in autoplay mode; returns the exit status.
int Run(int argc, const char* const* argv, platform::GameDefinition game);

}  // namespace autoplay
