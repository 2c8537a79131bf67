/*
 * Runs the game's own program once for each candidate direction and ranks what the runs report.
 * PlayOut keeps a limited set of child processes going: Start spawns one with its standard output
 * on a pipe, a poll loop gathers the text, and Reap kills, waits and cleans up once the output
 * ends or the deadline passes. LastLine and ReadPlayedOut then turn the text into an outcome,
 * stored at the candidate's own index. PickPlayedOut compares such outcomes and returns an index,
 * falling back to 0. Under Emscripten no process is started and every outcome is empty.
 */
#include "autoplay/Lookahead.h"

#include <nlohmann/json.hpp>
#include <tuple>

#include "autoplay/AutoplayCommand.h"
#include "platform/foundation/Log.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;
#endif

using platform::Log;

namespace autoplay {
namespace {

// Larger is better, field by field.
auto Rank(const PlayedOut& o) {
    // Tuples compare from the left, so a later field counts only when all before it tie; the
    // counts are negated because fewer is better. The bottom row counts only as clear or not: with
    // 1 and 5 bricks there, two open boards tie on that field and the score decides.
    return std::make_tuple(o.won, !o.lost, o.bottomRow == 0, o.score, -o.lowRows, -o.bricksLeft);
}

}  // namespace

size_t PickPlayedOut(const std::vector<std::optional<PlayedOut>>& outcomes) {
    // An empty list also gives 0, so a caller must not index with the result before checking the
    // size.
    if (outcomes.empty() || !outcomes[0]) return 0;
    size_t best = 0;
    // The strict comparison keeps the earlier candidate when two rank the same.
    for (size_t i = 1; i < outcomes.size(); ++i)
        if (outcomes[i] && Rank(*outcomes[i]) > Rank(*outcomes[best])) best = i;
    return best;
}

std::optional<PlayedOut> ReadPlayedOut(const std::string& line, int32_t level, uint32_t seed) {
    // With exceptions off, text that is not JSON, an empty line included, gives a discarded value,
    // which the object test below turns away.
    const nlohmann::json answer = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!answer.is_object()) return std::nullopt;
    // Takes integers only: a field that is missing, quoted or written as 3.0 comes back empty.
    const auto whole = [&answer](const char* name) -> std::optional<int64_t> {
        const auto it = answer.find(name);
        if (it == answer.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int64_t>();
    };
    const auto result = answer.find("result");
    if (result == answer.end() || !result->is_string()) return std::nullopt;
    const std::string verdict = result->get<std::string>();
    // The line must name the level and seed that were asked for. A missing field fails here too,
    // since an empty optional never equals a number.
    if (whole("level") != level || whole("seed") != static_cast<int64_t>(seed)) return std::nullopt;
    const auto score = whole("score");
    const auto bricksLeft = whole("bricksLeft");
    if (!score || !bricksLeft) return std::nullopt;
    PlayedOut out;
    out.score = static_cast<int32_t>(*score);
    out.bricksLeft = static_cast<int32_t>(*bricksLeft);
    // Only an open result carries the row counts; for a win or a loss they stay 0, and Rank has
    // already told those apart by its first two fields.
    if (verdict == "win") {
        out.won = true;
    } else if (verdict == "lose") {
        out.lost = true;
    } else if (verdict == "open") {
        const auto bottom = whole("bottomRow");
        const auto low = whole("lowRows");
        if (!bottom || !low) return std::nullopt;
        out.bottomRow = static_cast<int32_t>(*bottom);
        out.lowRows = static_cast<int32_t>(*low);
    } else {
        return std::nullopt;
    }
    return out;
}

#ifdef __EMSCRIPTEN__

// One empty outcome for each candidate, which makes PickPlayedOut return 0.
std::vector<std::optional<PlayedOut>> PlayOut(const ReplaySettings&, const std::vector<platform::Vec2>&,
                                              const std::vector<platform::Vec2>& candidates) {
    return std::vector<std::optional<PlayedOut>>(candidates.size());
}

std::string OwnProgram(const char*) {
    return {};
}

#else

namespace {

using Clock = std::chrono::steady_clock;

// One replay under way.
struct Replay {
    // Index into both the candidates and the outcomes; replays may finish in any order.
    size_t candidate = 0;
    pid_t pid = -1;
    int out = -1;  // its standard output
    std::string dataDir;
    std::chrono::steady_clock::time_point deadline;
    std::string output;
    // Set by finish; the entry is erased later, so that indexes hold during a loop.
    bool done = false;
};

// Tested before each append, so the text can pass this by a little less than one read. Output
// beyond it is still read and dropped, or the child would block on a full pipe.
constexpr size_t kMaxOutput = 64 << 10;

bool Start(const std::vector<std::string>& words, Replay& replay, std::string& error) {
    int fds[2];
    // Close-on-exec keeps this pipe out of other replays; the dup2 copy on standard output stays
    // open. The parent closes its own write end after the spawn, because a read sees the end of
    // output only when no writer is left.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that a replay out of time goes with whatever it started.
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    // Blocked and ignored signals survive an exec, so the mask is emptied and these signals are
    // put back to their defaults for the child.
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns the error number, hence strerror(failed) and not errno. It does not
    // search PATH, so the first word must be a path.
    const int failed = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    if (failed != 0) {
        ::close(fds[0]);
        error = std::string("cannot start a replay: ") + std::strerror(failed);
        return false;
    }
    replay.pid = pid;
    replay.out = fds[0];
    return true;
}

// Kills the replay's group (before the replay is reaped, so the group's id is still its
// own: at the end of its output it has exited, and this takes anything it left behind),
// reaps it and removes its data folder. Returns whether it exited by itself with status 0.
bool Reap(Replay& replay) {
    if (replay.out >= 0) ::close(replay.out);
    replay.out = -1;
    bool clean = false;
    // The guard matters for a replay that never started: its pid of -1, negated, would address
    // process 1.
    if (replay.pid > 0) {
        ::kill(-replay.pid, SIGKILL);
        int status = 0;
        while (::waitpid(replay.pid, &status, 0) < 0 && errno == EINTR) {
        }
        clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        replay.pid = -1;
    }
    if (!replay.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(replay.dataDir, ec);
        if (ec)
            Log::Error("autoplay: cannot remove a replay's data folder " + replay.dataDir + ": " +
                       ec.message());
        replay.dataDir.clear();
    }
    return clean;
}

// An empty folder for one replay's data, so that a replay killed for time leaves nothing.
std::string MakeDataFolder(std::string& error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder for a replay: " + ec.message();
        return {};
    }
    // mkdtemp writes the real name over the X's in place, so the pattern is the folder's path
    // afterwards.
    std::string pattern = (base / "volley-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a replay's data folder: " + std::string(std::strerror(errno));
        return {};
    }
    return pattern;
}

// Trailing blanks are dropped before the line is sought. For "ab\ncd\n", end is 4 and start is 2,
// so two characters from index 3 give "cd".
std::string LastLine(const std::string& text) {
    size_t end = text.find_last_not_of("\r\n \t");
    if (end == std::string::npos) return {};
    const size_t start = text.find_last_of('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end + 1 - (start == std::string::npos ? 0 : start + 1));
}

}  // namespace

std::string OwnProgram(const char* argv0) {
    char path[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) return std::string(path, static_cast<size_t>(n));
    // A bare name was found through PATH and is no path to spawn, so it counts as unknown.
    return argv0 && std::strchr(argv0, '/') ? std::string(argv0) : std::string();
}

std::vector<std::optional<PlayedOut>> PlayOut(const ReplaySettings& settings,
                                              const std::vector<platform::Vec2>& fired,
                                              const std::vector<platform::Vec2>& candidates) {
    std::vector<std::optional<PlayedOut>> outcomes(candidates.size());
    if (settings.program.empty()) {
        Log::Error("autoplay: the lookahead cannot find the game's program; the model chooses alone");
        return outcomes;
    }
    const auto wordsFor = [&](size_t candidate, const std::string& dataDir) {
        std::vector<platform::Vec2> list = fired;
        list.push_back(candidates[candidate]);
        return std::vector<std::string>{settings.program, "--headless",
                                        kOption,          std::to_string(settings.level),
                                        "--seed",         std::to_string(settings.seed),
                                        "--data-dir",     dataDir,
                                        kFireListOption,  FireListText(list)};
    };
    // At least 1, since with 0 no replay would ever start.
    const size_t parallel = static_cast<size_t>(std::max(settings.parallel, 1));
    size_t next = 0;
    std::vector<Replay> running;
    // Reap stands first in the condition so that it runs even when kill is set; a killed replay's
    // output is never parsed.
    const auto finish = [&](Replay& replay, bool kill, const char* why) {
        const bool clean = Reap(replay) && !kill;
        replay.done = true;
        std::optional<PlayedOut> out;
        if (clean) out = ReadPlayedOut(LastLine(replay.output), settings.level, settings.seed);
        if (!out)
            Log::Error("autoplay: the replay of direction " + std::to_string(replay.candidate + 1) +
                       " of volley " + std::to_string(fired.size() + 1) + " " +
                       (why ? why : "gave no outcome") + "; the model's choice stands for it");
        outcomes[replay.candidate] = out;
    };
    const auto limit = std::chrono::milliseconds(static_cast<int64_t>(settings.timeoutSeconds * 1000));
    while (next < candidates.size() || !running.empty()) {
        while (next < candidates.size() && running.size() < parallel) {
            Replay replay;
            replay.candidate = next++;
            std::string error;
            replay.dataDir = MakeDataFolder(error);
            if (replay.dataDir.empty() || !Start(wordsFor(replay.candidate, replay.dataDir), replay, error)) {
                Log::Error("autoplay: " + error + "; the model's choice stands for direction " +
                           std::to_string(replay.candidate + 1));
                // Removes the data folder if it was made before the start failed. The candidate's
                // outcome stays empty and the next one is tried.
                Reap(replay);
                continue;
            }
            // The time runs from the replay's own start, not from when it was queued.
            replay.deadline = Clock::now() + limit;
            running.push_back(std::move(replay));
        }
        if (running.empty()) break;
        std::vector<pollfd> fds;
        // Entry i belongs to running[i], so nothing may be erased between here and the reads.
        for (const Replay& r : running) fds.push_back({r.out, POLLIN, 0});
        const Clock::time_point now = Clock::now();
        int64_t left = 200;  // the longest wait, in milliseconds
        // The wait ends at the nearest deadline. The cast cuts fractions off, so 1 is added: 0.4
        // ms left waits 1 ms instead of spinning on 0, and 150.6 ms waits 151.
        for (Replay& r : running) {
            if (r.deadline <= now)
                finish(r, true, "ran out of time");
            else
                left = std::min<int64_t>(
                    left,
                    std::chrono::duration_cast<std::chrono::milliseconds>(r.deadline - now).count() + 1);
        }
        // Erasing shifts the indexes, so the loop starts over, fills the free places and builds
        // the poll list anew.
        if (std::erase_if(running, [](const Replay& r) { return r.done; }) > 0) continue;
        const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left));
        // An interrupted poll is no failure: the events are still 0, so nothing is read and the
        // loop goes round again.
        if (ready < 0 && errno != EINTR) {
            for (Replay& r : running) finish(r, true, "could not be read");
            running.clear();
            break;
        }
        for (size_t i = 0; i < running.size(); ++i) {
            // A closed pipe may report only a hang-up, without POLLIN, and must still be read to
            // reach its end.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[8192];
            const ssize_t n = ::read(running[i].out, buffer, sizeof buffer);
            if (n > 0) {
                if (running[i].output.size() < kMaxOutput)
                    running[i].output.append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                finish(running[i], false, nullptr);
            }
        }
        std::erase_if(running, [](const Replay& r) { return r.done; });
    }
    return outcomes;
}

#endif

}  // namespace autoplay
