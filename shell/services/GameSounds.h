#pragma once
// The game's sounds: the twelve effects, named after the sound service's sources, so the
// service finds each by its name. The build bakes them beside the program (volley.sounds,
// written with the baked art); a start reads that file when this very program file made
// it, and otherwise synthesises them from start-up on (off the game's thread, by the
// device), after one log line when a file was there but not taken.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/SoundDevice.h"

namespace GameSounds {

struct NamedClip {
    std::string name;
    std::vector<int16_t> samples;  // mono, 44100 Hz
};

// In the order of the game's sources: soundStart, soundTouchItem, soundEndGameFail,
// soundWarning, soundButton, soundWin, soundTouchBottom, soundBoom, soundPlusBall,
// soundLazer, soundBroken, soundStarWin. Made here, on the caller's thread.
std::vector<NamedClip> Set();

// The baked file's name, beside the program.
inline constexpr const char* kBakedFileName = "volley.sounds";

// The clips that give the game its feel, beside the sources: "soundStarPop1" ... "3" (the
// level-end stars, rising), "soundTouchUp1" ... "5" (the touch a step higher each close hit
// of a volley), "soundTouchFire" (a fire ball's hit), and the music: "musicMenu" and
// "musicPlay", loops of eight beats (turned down by the music under a dialog).
// Made here, on the caller's thread.
std::vector<NamedClip> Feel();

// Adds the whole set and the feel clips to the device: from the baked file beside the
// program, or to be made on its worker thread; returns how many names it took (the ids are
// valid at once).
int AddTo(platform::SoundDevice& device);
// The same with the baked file and the stamp it must carry named.
int AddFrom(platform::SoundDevice& device, const std::string& bakedPath, const std::string& stamp);

// Makes the whole set and the feel clips and writes them to `path` with `stamp`.
bool Bake(const std::string& path, const std::string& stamp, std::string& error);

}  // namespace GameSounds
