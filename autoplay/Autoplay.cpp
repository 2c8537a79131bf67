/*
 * Turns a command line into one headless bot game and one printed result. Run parses the words,
 * picks a seed, makes a data folder when none was named, and extends the words for the normal
 * program start. It then hooks an AutoplayDriver into the game's after-frame and ending callbacks.
 * The driver is a local of Run that outlives app.Run, as those callbacks hold it by reference.
 * Apart from a help request, the paths out of Run end in Print, with as much of the level and seed
 * as was known by then.
 */
#include "autoplay/Autoplay.h"

#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "autoplay/AutoplayCommand.h"
#include "autoplay/AutoplayDriver.h"
#include "autoplay/Lookahead.h"
#include "autoplay/RunResult.h"

namespace autoplay {
namespace {

using Clock = std::chrono::steady_clock;

// Exit statuses.
constexpr int kCannotPlay = 1;
constexpr int kBadCommandLine = 2;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

// A new, empty folder that only this run knows of; removed when the run is over.
class OwnDataFolder {
public:
    ~OwnDataFolder() {
        // An empty path means Make was not called or failed, so there is nothing of this run's to
        // remove.
        if (path_.empty()) return;
        // The error_code overload keeps a failed removal from throwing out of a destructor; it is
        // only reported on standard error.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        if (ec) std::fprintf(stderr, "autoplay: cannot remove %s: %s\n", path_.c_str(), ec.message().c_str());
    }

    bool Make(std::string& error) {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) {
            error = "no temporary folder for the bot's data folder: " + ec.message();
            return false;
        }
        std::string pattern = (base / "volley-autoplay-XXXXXX").string();
        // mkdtemp creates the folder and writes its final name over the X characters in place,
        // which is why the pattern is a mutable string.
        if (!::mkdtemp(pattern.data())) {
            error = "cannot make the bot's data folder in " + base.string() + ": " + std::strerror(errno);
            return false;
        }
        // Stored only after success, so the destructor cannot remove a folder this object did not
        // make.
        path_ = pattern;
        return true;
    }

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

int Print(const RunResult& result, int status) {
    std::fprintf(stdout, "%s\n", ResultLine(result).c_str());
    std::fflush(stdout);
    return status;
}

// Works on its own copy of the result, keeping whatever level and seed the caller had filled in.
int Refuse(RunResult result, const std::string& reason, int status) {
    result.outcome = Outcome::Error;
    result.reason = reason;
    return Print(result, status);
}

uint32_t FreshSeed() {
    std::random_device device;
    return device();
}

}  // namespace

bool Requested(int argc, const char* const* argv) {
    return autoplay::Requested(std::vector<std::string>(argv, argv + argc));
}

int Run(int argc, const char* const* argv, platform::GameDefinition game) {
    const Clock::time_point began = Clock::now();
    const std::vector<std::string> words(argv, argv + argc);
    RunResult refused;
    // Read from the raw words before parsing, so that a line refused by the parser can still name
    // its level.
    refused.level = LevelWord(words);

    std::string error;
    std::optional<platform::Options> options = platform::Options::Parse(argc, argv, error, game.name);
    if (!options) return Refuse(refused, error, kBadCommandLine);
    if (options->help) {
        std::fprintf(stdout, "%s", platform::Options::Usage(game.name, game.options).c_str());
        return 0;
    }
    // Set before ReadLevel so that a refusal there prints the seed the player gave.
    if (options->seed) refused.seed = *options->seed;
    PlayStyle style;
    const int32_t level = ReadLevel(*options, error, &style);
    if (level == 0) return Refuse(refused, error, kBadCommandLine);
    refused.level = level;
    const uint32_t seed = options->seed ? *options->seed : FreshSeed();
    refused.seed = seed;

    // Declared before the app, so it is destroyed after it: the folder stays in place until the
    // app is gone.
    OwnDataFolder own;
    if (!DataDirGiven(*options) && !own.Make(error)) return Refuse(refused, error, kCannotPlay);

    std::vector<std::string> runnerWords = RunnerWords(words, *options, level, seed, own.Path());
    std::vector<const char*> runnerArgv;
    // These pointers lead into runnerWords, which must stay alive and unchanged until app.Run
    // returns.
    for (const std::string& word : runnerWords) runnerArgv.push_back(word.c_str());

    platform::App app;
    DriverSettings settings;
    settings.chooser.topK = style.topK;
    // The option is in degrees, the chooser takes radians: 2 degrees become about 0.0349.
    settings.chooser.aimNoise = static_cast<float>(style.aimNoiseDegrees * kRadiansPerDegree);
    settings.fireList = style.fireList;
    settings.lookahead = style.lookahead;
    if (style.lookahead > 0) {
        ReplaySettings replay;
        replay.program = OwnProgram(argc > 0 ? argv[0] : nullptr);
        replay.level = level;
        replay.seed = seed;
        // The settings are captured by value because replay goes out of scope before the driver
        // calls this. Level and seed are those of the main run, so the replays are set up for the
        // same game.
        settings.playOut = [replay](const std::vector<platform::Vec2>& fired,
                                    const std::vector<platform::Vec2>& candidates) {
            return PlayOut(replay, fired, candidates);
        };
    }
    AutoplayDriver driver(
        level, seed, [&app] { app.RequestStop(); }, settings);
    // The game's own callback is moved into the wrapper and still runs first, so the driver acts
    // after the game's per-frame work. It may be empty, hence the test before the call.
    auto afterFrame = std::move(game.afterFrame);
    game.afterFrame = [afterFrame, &driver](float gameDelta) {
        if (afterFrame) afterFrame(gameDelta);
        driver.AfterFrame();
    };
    auto ending = std::move(game.ending);
    game.ending = [ending, &driver] {
        // Still in the game's world: the score and the board can be read.
        if (!driver.Finished()) driver.FinishOpen("the run stopped before the level was over");
        if (ending) ending();
    };
    // A pure logic run: no window, no surface, nothing drawn; the bot calls the controller.
    game.makePresentation = nullptr;

    const int status = app.Run(static_cast<int>(runnerArgv.size()), runnerArgv.data(), std::move(game));
    RunResult result = driver.Result();
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
    // A failed exit overrides even a win or a lose, but an error the driver already recorded keeps
    // its more precise reason.
    if (status != 0 && result.outcome != Outcome::Error) {
        result.outcome = Outcome::Error;
        result.reason = "the game stopped with exit status " + std::to_string(status);
    }
    return Print(result, result.outcome == Outcome::Error ? kCannotPlay : 0);
}

}  // namespace autoplay
