#pragma once
// A player who replays a level learns which volley brings the board down. The bot does the
// same before a volley: it plays each of its best few directions out in the real game (a
// replay of the game so far under the same seed, in a process of its own, then the one
// direction) and fires the one whose real outcome is best.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Math.h"

namespace autoplay {

// How the board stood at rest after a volley played out.
struct PlayedOut {
    bool won = false;       // the volley finished the level
    bool lost = false;      // the advance after it took a square to the bottom
    int32_t bottomRow = 0;  // bricks in the bottom row: the next advance loses unless they go
    int32_t lowRows = 0;    // bricks in the lowest two rows
    int32_t score = 0;      // the level's score after it
    int32_t bricksLeft = 0;
};

// The candidate to fire: first what keeps the level alive (a win, then the level not lost,
// then no brick in the bottom row), then the points, then fewer bricks in the lowest two
// rows, then fewer bricks left. Fewer bricks low is not put before the points: with the
// bottom row clear, the next advance cannot lose, and a volley that brings half the board
// down is what a third star takes.
// An outcome that is not known never wins over the first candidate (the model's choice);
// when the first one is not known, it is the one fired.
size_t PickPlayedOut(const std::vector<std::optional<PlayedOut>>& outcomes);

// Reads a replay's result line; empty when it is not one that ended open, won or lost.
std::optional<PlayedOut> ReadPlayedOut(const std::string& line, int32_t level, uint32_t seed);

struct ReplaySettings {
    std::string program;  // the game's own program
    int32_t level = 0;
    uint32_t seed = 0;
    int parallel = 4;            // replays at once
    double timeoutSeconds = 60;  // one replay
};

// Plays every candidate after the directions fired so far, each in a replay of its own; an
// outcome is empty for a replay that failed or ran out of time (with a log line).
std::vector<std::optional<PlayedOut>> PlayOut(const ReplaySettings& settings,
                                              const std::vector<platform::Vec2>& fired,
                                              const std::vector<platform::Vec2>& candidates);

// The program this process runs, for its replays: empty when it cannot be told.
std::string OwnProgram(const char* argv0);

}  // namespace autoplay
