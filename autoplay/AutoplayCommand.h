#pragma once
// The bot's command line: `--autoplay LEVEL` among the runner's options, what cannot go
// with it, and the runner's own command line made from it, which always names the run
// headless, the level, a seed and a data folder.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/Options.h"
#include "platform/foundation/Math.h"

namespace autoplay {

inline constexpr const char* kOption = "--autoplay";
inline constexpr const char* kAimNoiseOption = "--aim-noise";
inline constexpr const char* kTopKOption = "--top-k";
inline constexpr const char* kLookaheadOption = "--lookahead";
// Not for players: the directions to fire, in order, one a volley (see FireListText). The
// run stops at rest after the last of them and reports how the board stands then.
inline constexpr const char* kFireListOption = "--fire-list";

// How far the bot's hand is from its eye: by default it fires the shot it judged best,
// exactly where it meant to. A person picks one of a few shots that look good and aims it
// a little off.
struct PlayStyle {
    double aimNoiseDegrees = 0;  // a Gaussian error of this spread on the chosen direction
    int32_t topK = 1;            // a random pick among the k best directions
    // A player who replays the level: the bot plays its best few directions out in the
    // real game before it fires one (0: it trusts its model alone).
    int32_t lookahead = 0;
    std::vector<platform::Vec2> fireList;  // empty: the bot chooses every volley itself
};

// Largest aim error and pick the command line takes: beyond them the bot plays blind.
inline constexpr double kMaxAimNoiseDegrees = 45;
inline constexpr int32_t kMaxTopK = 32;
// Directions the bot may play out before a volley: every one is a replay of the game so far.
inline constexpr int32_t kMaxLookahead = 8;

// Directions as text for --fire-list: "x:y" per volley, separated by commas, each number
// as a hexadecimal float so that it reads back to the very same bits.
std::string FireListText(const std::vector<platform::Vec2>& directions);
// False for text that is not such a list (nothing is read into out then).
bool ReadFireList(const std::string& text, std::vector<platform::Vec2>& out);

// Whether the words ask for the bot at all (wherever --autoplay stands).
bool Requested(const std::vector<std::string>& words);

// The level after --autoplay in the raw words, for a line about a command line that
// cannot be read: 0 when there is none.
int32_t LevelWord(const std::vector<std::string>& words);

// The level to play from the parsed options; 0 and the reason when they cannot be
// played: no level from 1 after --autoplay, --autoplay twice, another --level, or an
// option that prints or stops on its own (--script, --dump-state, --frames, --demo).
// With style, also --aim-noise DEG (0 to 45), --top-k K (1 to 32), --lookahead N (0 to 8;
// only with the exact hand: no aim error, no random pick) and --fire-list are read into it.
int32_t ReadLevel(const platform::Options& options, std::string& error, PlayStyle* style = nullptr);

// Whether the player named a data folder (an empty name names none).
bool DataDirGiven(const platform::Options& options);

// The runner's words: the given ones (the program's name first) with --headless,
// --level, --seed and --data-dir added where the options lack them. An empty dataDir
// adds no data folder.
std::vector<std::string> RunnerWords(const std::vector<std::string>& words, const platform::Options& options,
                                     int32_t level, uint32_t seed, const std::string& dataDir);

}  // namespace autoplay
