// verifylevels: plays every level with the game's autoplay bot and writes the level
// report. See tools/verifylevels/README.md.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/foundation/Log.h"
#include "tools/verifylevels/AttemptRunner.h"
#include "tools/verifylevels/LevelReader.h"
#include "tools/verifylevels/Options.h"
#include "tools/verifylevels/ReportWriter.h"
#include "tools/verifylevels/Tally.h"

#ifndef VERIFYLEVELS_DATA_DIR
// Used when the build names no folder; being relative, it is looked up from the directory the tool
// is started in.
#define VERIFYLEVELS_DATA_DIR "data"
#endif

using namespace verifylevels;

namespace {

// Set by Ctrl-C: the bots run in process groups of their own and would not hear it, so
// the runner kills them and no report is written from a half run.
std::atomic<bool> gInterrupted{false};
// A signal handler may touch an atomic only if it is lock-free; this stops the build on a platform
// where it would not be.
static_assert(std::atomic<bool>::is_always_lock_free);

void OnInterrupt(int) {
    // Setting the flag is all the handler does. The runner sees it through command.cancel, and
    // main checks it once the attempts are over.
    gInterrupted.store(true);
}

void CatchInterrupts() {
    // The empty braces zero the flags, so the handler stays in place after the first signal: a
    // second Ctrl-C sets the flag again and does not end the tool.
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// Exit status 2 means that the run never began. Status 1 is kept for a run that was interrupted,
// had failing levels or could not write its reports.
int Refuse(const std::string& why) {
    std::cerr << "verifylevels: " << why << "\n" << Usage();
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) return Refuse(parsed.error);
    const Options& options = *parsed.options;
    // Answered before the paths are checked, so help works without a bot or a levels folder.
    if (options.help) {
        std::cout << Usage();
        return 0;
    }

    std::error_code ec;
    // The execute bit alone is not enough, as folders carry it too, so the path must also be a
    // regular file. With ec passed in, a path that cannot be examined gives false instead of an
    // exception.
    if (!std::filesystem::is_regular_file(options.volley, ec) || ::access(options.volley.c_str(), X_OK) != 0)
        return Refuse("--volley " + options.volley + " is not a program that can be run");
    const std::filesystem::path levelsDir =
        options.levelsDir.empty() ? VERIFYLEVELS_DATA_DIR : options.levelsDir;
    if (!std::filesystem::is_directory(levelsDir, ec))
        return Refuse("no levels folder " + levelsDir.string());

    const LevelFolder folder(levelsDir);
    int last = 0;
    // A last level from the options is taken as it is, even above the highest file in the folder.
    // Otherwise the folder decides, and an empty one is refused.
    if (options.last) {
        last = *options.last;
    } else if (std::optional<int> highest = folder.HighestLevel()) {
        last = *highest;
    } else {
        return Refuse("no level files in " + levelsDir.string());
    }
    if (options.first > last) return Refuse("--first is above the last level, " + std::to_string(last));

    std::vector<LevelInput> levels;
    std::vector<PlannedAttempt> plan;
    for (int n = options.first; n <= last; ++n) {
        LevelFacts facts = folder.Facts(n);
        LevelInput input;
        input.level = n;
        input.stats = facts.stats;
        input.problem = facts.problem;
        // Added for every number, readable or not: an unreadable level must show up as failing,
        // and the lookup by level number further down needs a list without gaps.
        levels.push_back(std::move(input));
        // Only a level that could be read is worth playing. Seeds start at 1, and the last field
        // marks the human-like bot's attempts.
        if (facts.stats) {
            for (int seed = 1; seed <= options.seeds; ++seed) plan.push_back({n, seed, false});
            for (int seed = 1; seed <= options.humanSeeds; ++seed) plan.push_back({n, seed, true});
        }
    }

    // Installed before the first bot starts, so that an interrupt during play reaches the runner.
    CatchInterrupts();
    BotCommand command;
    command.volley = options.volley;
    // The bot reads the game's own levels unless told otherwise; a folder given here is the
    // one it must play, or the report would describe other levels than it measured.
    if (!options.levelsDir.empty()) command.resourceDir = std::filesystem::absolute(levelsDir, ec).string();
    command.timeoutSeconds = options.timeoutSeconds;
    command.cancel = &gInterrupted;
    if (options.strongLookahead > 0) command.lookahead = options.strongLookahead;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one job.
    const int jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    std::cerr << "verifylevels: levels " << options.first << " to " << last << ", " << plan.size()
              << " attempts on " << jobs << " jobs\n";
    const auto started = std::chrono::steady_clock::now();
    // About twenty progress lines a run: 400 attempts report every 20. The floor of 1 keeps the
    // remainder below from dividing by zero on plans of fewer than 20.
    const size_t step = std::max<size_t>(1, plan.size() / 20);
    // Made only now because it starts from the strong bot's command, whose limits and cancel flag
    // have to be filled in first.
    const BotCommand human = HumanCommand(command, options.aimNoise, options.topK);
    const std::vector<Attempt> attempts = RunAttempts(
        command, plan, jobs,
        [&](size_t done, size_t total) {
            if (done % step == 0 || done == total)
                std::cerr << "verifylevels: " << done << "/" << total << " attempts\n";
        },
        &human);
    // Checked before anything is tallied, since attempts cut short would count against their
    // levels.
    if (gInterrupted.load()) {
        std::cerr << "verifylevels: interrupted; no report written\n";
        return 1;
    }

    // How long it took goes to the terminal only: the report must not change with the machine.
    double botSeconds = 0;
    // Adds up play across all jobs, so it can be well above the elapsed time. Attempts that
    // reported no time add nothing.
    for (const Attempt& a : attempts) botSeconds += a.wallSeconds.value_or(0);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "verifylevels: %.1f s in all; the bots reported %.1f s of play\n", elapsed,
                 botSeconds);

    for (size_t i = 0; i < attempts.size(); ++i) {
        // attempts[i] is the result of plan[i]. The level's index is its distance from the first
        // level: in a run from 11, level 14 is at index 3. This has to be done before levels is
        // moved into the tally below.
        LevelInput& level = levels[static_cast<size_t>(plan[i].level - options.first)];
        (plan[i].human ? level.humanAttempts : level.attempts).push_back(attempts[i]);
    }
    const Summary summary = TallyLevels(std::move(levels), BandSizeFor(last - options.first + 1));

    RunInfo run;
    run.command = CommandForReport(options, options.first, last);
    run.seeds = options.seeds;
    run.humanSeeds = options.humanSeeds;
    run.aimNoise = options.aimNoise;
    run.topK = options.topK;
    run.strongLookahead = options.strongLookahead;
    run.timeoutSeconds = options.timeoutSeconds;
    const std::filesystem::path md =
        options.outMd.empty() ? levelsDir / "level_report.md" : std::filesystem::path(options.outMd);
    const std::filesystem::path csv =
        options.outCsv.empty() ? levelsDir / "level_report.csv" : std::filesystem::path(options.outCsv);
    // The CSV is written only if the Markdown was, so written means that both files are in place.
    const bool written =
        WriteReportFile(md, MarkdownReport(summary, run)) && WriteReportFile(csv, CsvReport(summary));

    // Reasons go to standard error and the one-line result to standard output, so the result can
    // be piped on alone.
    std::cerr << FailureLines(summary);
    const size_t passing = summary.levels.size() - summary.failing.size();
    std::cout << "verifylevels: " << passing << " of " << summary.levels.size()
              << " levels won in most attempts, " << summary.wins << " of " << summary.attempts
              << " attempts won";
    if (written) std::cout << "; report in " << md.string() << " and " << csv.string();
    std::cout << "\n";
    // Success needs both reports written and no failing level, so a script can rely on the exit
    // status without reading the report.
    return written && summary.failing.empty() ? 0 : 1;
}
