#pragma once
// Plays attempts with the bot, many at once. Every attempt is its own process with a data
// folder of its own, made fresh in the system's temporary folder and removed afterwards,
// so no attempt sees another's saved game, preferences or service state.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/verifylevels/Attempt.h"

namespace verifylevels {

struct BotCommand {
    std::string volley;       // path of the game binary
    std::string resourceDir;  // handed on as --resource-dir when set: the levels to play
    double timeoutSeconds = 60;
    const std::atomic<bool>* cancel = nullptr;
    // Set for the human-like bot: its --aim-noise and --top-k.
    std::optional<double> aimNoise;
    std::optional<int> topK;
    // Set for the strong bot that plays its best directions out first: its --lookahead.
    std::optional<int> lookahead;
};

struct PlannedAttempt {
    int level = 0;
    int seed = 0;
    bool human = false;  // played by the human-like bot
};

// The bot's command line for one attempt.
std::vector<std::string> BotArguments(const BotCommand& command, int level, int seed,
                                      const std::string& dataDir);

Attempt RunAttempt(const BotCommand& command, int level, int seed);

// The same command for the human-like bot.
BotCommand HumanCommand(const BotCommand& command, double aimNoise, int topK);

// Runs the plan on `jobs` threads (an attempt marked human with `human`, when given), each waiting on one bot
// at a time. The results come in the plan's order, whatever order the attempts finished in. progress(done,
// total) is called after each attempt, from one thread at a time.
std::vector<Attempt> RunAttempts(const BotCommand& command, const std::vector<PlannedAttempt>& plan, int jobs,
                                 const std::function<void(size_t, size_t)>& progress = {},
                                 const BotCommand* human = nullptr);

}  // namespace verifylevels
