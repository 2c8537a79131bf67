/*
 * Turns planned attempts into runs of the game binary and gathers the outcomes. RunAttempts hands
 * out plan entries to several threads, and RunAttempt makes a data folder for one entry, builds
 * the command line, runs it to its end, removes the folder and lets AttemptFromRun judge the exit
 * and output. The threads share an atomic index and a mutex around the progress count; each writes
 * its own slots of the result vector.
 */
#include "tools/verifylevels/AttemptRunner.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/foundation/Log.h"

namespace verifylevels {
namespace {

// A new, empty folder only this attempt knows of; empty string when none can be made.
std::string MakeDataFolder(std::string& error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder for the data folder: " + ec.message();
        return {};
    }
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string;
    // afterwards the same string holds the path of the folder it created.
    std::string pattern = (base / "verifylevels-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a data folder in " + base.string() + ": " + std::strerror(errno);
        return {};
    }
    return pattern;
}

}  // namespace

std::vector<std::string> BotArguments(const BotCommand& command, int level, int seed,
                                      const std::string& dataDir) {
    std::vector<std::string> args = {command.volley,        "--headless", "--autoplay",
                                     std::to_string(level), "--seed",     std::to_string(seed),
                                     "--data-dir",          dataDir};
    if (!command.resourceDir.empty()) {
        args.push_back("--resource-dir");
        args.push_back(command.resourceDir);
    }
    // The optional, not its value, decides whether the flag is passed: a noise of 0 still gives
    // "--aim-noise 0". %g drops trailing zeros, so 3.0 is passed as "3" and 2.5 as "2.5".
    if (command.aimNoise) {
        char degrees[32];
        std::snprintf(degrees, sizeof degrees, "%g", *command.aimNoise);
        args.push_back("--aim-noise");
        args.push_back(degrees);
    }
    if (command.topK) {
        args.push_back("--top-k");
        args.push_back(std::to_string(*command.topK));
    }
    if (command.lookahead) {
        args.push_back("--lookahead");
        args.push_back(std::to_string(*command.lookahead));
    }
    return args;
}

Attempt RunAttempt(const BotCommand& command, int level, int seed) {
    std::string error;
    const std::string dataDir = MakeDataFolder(error);
    if (dataDir.empty()) {
        Attempt failed;
        failed.level = level;
        failed.seed = seed;
        failed.reason = error;
        return failed;
    }
    RunLimits limits;
    limits.timeoutSeconds = command.timeoutSeconds;
    limits.cancel = command.cancel;
    const ProcessResult run = RunProcess(BotArguments(command, level, seed, dataDir), limits);

    // RunProcess has reaped the bot by now, so the folder can go. A failed removal is only logged
    // and does not change the attempt's result.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    if (ec) platform::Log::Error("verifylevels: cannot remove " + dataDir + ": " + ec.message());
    return AttemptFromRun(run, level, seed);
}

BotCommand HumanCommand(const BotCommand& command, double aimNoise, int topK) {
    BotCommand human = command;
    human.aimNoise = aimNoise;
    human.topK = topK;
    human.lookahead.reset();  // the human-like bot never replays
    return human;
}

std::vector<Attempt> RunAttempts(const BotCommand& command, const std::vector<PlannedAttempt>& plan, int jobs,
                                 const std::function<void(size_t, size_t)>& progress,
                                 const BotCommand* human) {
    std::vector<Attempt> results(plan.size());
    std::atomic<size_t> next{0};
    size_t done = 0;
    std::mutex progressMutex;
    auto work = [&] {
        // Each index is taken by exactly one thread, so the writes to results need no lock. After
        // a cancel the loop still walks the rest of the plan, so that every slot carries its level
        // and seed and done still reaches the total.
        for (size_t i = next++; i < plan.size(); i = next++) {
            if (command.cancel && command.cancel->load()) {
                results[i].level = plan[i].level;
                results[i].seed = plan[i].seed;
                results[i].reason = "interrupted";
            } else {
                results[i] =
                    RunAttempt(plan[i].human && human ? *human : command, plan[i].level, plan[i].seed);
            }
            std::lock_guard<std::mutex> lock(progressMutex);
            ++done;
            if (progress) progress(done, plan.size());
        }
    };
    // The calling thread works too, hence the loop from 1: 8 jobs for 3 attempts start 2 extra
    // threads. A jobs value of 0 or below counts as 1, and an empty plan starts none.
    const size_t threads = std::min(plan.size(), static_cast<size_t>(std::max(jobs, 1)));
    std::vector<std::thread> workers;
    for (size_t t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    return results;
}

}  // namespace verifylevels
