#pragma once
// The default sound set: the twelve effects of the game, synthesised at start-up and
// named after the game's audio sources, so the sound service finds each by its name.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/SoundDevice.h"

namespace platform {

struct NamedClip {
    std::string name;
    std::vector<int16_t> samples;  // mono, 44100 Hz
};

// In the order of the game's sources: soundStart, soundTouchItem, soundEndGameFail,
// soundWarning, soundButton, soundWin, soundTouchBottom, soundBoom, soundPlusBall,
// soundLazer, soundBroken, soundStarWin.
std::vector<NamedClip> DefaultSoundSet();

// Adds the whole set to the device; returns how many clips it took.
int AddDefaultSounds(SoundDevice& device);

}  // namespace platform
