#pragma once
// The sound device of the running game. Silent until the runner installs a real one, so
// the game's sound calls behave the same headless, in tests and on a machine without audio.
#include <memory>

#include "platform/audio/SoundDevice.h"

namespace platform {

SoundDevice& Sound();
// Replaces the device (nullptr: back to a silent one). Clips are not carried over.
void SetSoundDevice(std::unique_ptr<SoundDevice> device);

}  // namespace platform
