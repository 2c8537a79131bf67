#pragma once
// One play of one level with one seed, as the bot reported it, and the reading of the
// bot's answer. The bot prints one JSON line:
//   {"level":12,"seed":3,"result":"win","turns":17,"score":2450,"stars":2,"simSeconds":88.4,...}
// "result" is "win", "lose" or "error"; an error (and maybe a lose) carries "reason".
// Whatever else happens (no line, a line that is not that, a crash, an exit status other
// than 0, no end in time) is an attempt that failed, with a reason that says which.
#include <optional>
#include <string>
#include <string_view>

#include "tools/verifylevels/ProcessRunner.h"

namespace verifylevels {

enum class Outcome { Win, Lose, Error };

struct Attempt {
    int level = 0;
    int seed = 0;
    Outcome outcome = Outcome::Error;
    bool timedOut = false;  // a lose the bot never reported: it ran out of time
    std::string reason;     // why it is not a win; one line
    std::optional<int> turns;
    std::optional<int> score;
    std::optional<int> stars;
    std::optional<double> simSeconds;
    std::optional<double> wallSeconds;
    std::optional<int> bricks;  // the level's bricks, and those still standing at the end
    std::optional<int> bricksLeft;
};

constexpr const char* kTimeoutReason = "timeout";

// One line of the bot's output, checked against the level and seed it was asked to play.
Attempt ReadBotLine(std::string_view line, int level, int seed);

// A whole run of the bot: its exit, then its last non-empty output line.
Attempt AttemptFromRun(const ProcessResult& run, int level, int seed);

const char* OutcomeName(Outcome outcome);

// The text made safe for one line of the report and kept short: control characters become
// spaces.
std::string OneLine(std::string_view text, size_t maxChars = 160);

}  // namespace verifylevels
