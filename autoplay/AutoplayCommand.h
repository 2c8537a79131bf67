#pragma once
// The bot's command line: `--autoplay LEVEL` among the runner's options, what cannot go
// with it, and the runner's own command line made from it, which always names the run
// headless, the level, a seed and a data folder.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/Options.h"

namespace autoplay {

inline constexpr const char* kOption = "--autoplay";

// Whether the words ask for the bot at all (wherever --autoplay stands).
bool Requested(const std::vector<std::string>& words);

// The level after --autoplay in the raw words, for a line about a command line that
// cannot be read: 0 when there is none.
int32_t LevelWord(const std::vector<std::string>& words);

// The level to play from the parsed options; 0 and the reason when they cannot be
// played: no level from 1 after --autoplay, --autoplay twice, another --level, or an
// option that prints or stops on its own (--script, --dump-state, --frames, --demo).
int32_t ReadLevel(const platform::Options& options, std::string& error);

// Whether the player named a data folder (an empty name names none).
bool DataDirGiven(const platform::Options& options);

// The runner's words: the given ones (the program's name first) with --headless,
// --level, --seed and --data-dir added where the options lack them. An empty dataDir
// adds no data folder.
std::vector<std::string> RunnerWords(const std::vector<std::string>& words, const platform::Options& options,
                                     int32_t level, uint32_t seed, const std::string& dataDir);

}  // namespace autoplay
