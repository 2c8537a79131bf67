// The runner against a stand-in for the game's autoplay: a small shell script whose
// behaviour depends on the level it is asked to play. The time limit is the behaviour
// under test here, so it is short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "tools/verifylevels/AttemptRunner.h"

using namespace verifylevels;

namespace {

// In seconds. The levels that answer at once must finish well inside it, while the helpers sleep
// for 30, so a run that ends early was ended by the runner and not by the helper.
constexpr double kShortLimit = 1.0;

// Levels: 1 wins; 2 prints garbage; 3 crashes; 4 hangs with a helper; 5 loses and says
// how full its data folder was and where it was; 6 wins but exits 3; 7 reports an error
// and fails; 8 wins and leaves a helper running that holds its output open.
const char* kScript = R"(#!/bin/sh
level=$3 seed=$5 data=$7
notes=NOTES
line() { echo "{\"level\":$level,\"seed\":$seed,\"result\":\"$1\",\"turns\":$2,\"score\":450,\"stars\":$3$4}"; }
case $level in
1) line win 17 2 ',"simSeconds":88.4,"wallSeconds":0.61' ;;
2) echo 'Segmentation? No, just words.' ;;
3) echo '[error] the world fell over' >&2; kill -SEGV $$ ;;
4) sleep 30 & echo $! > "$notes/helper-4-$seed"; wait ;;
5) n=$(ls -A "$data" | wc -l); touch "$data/save.db"; line lose 9 0 ",\"reason\":\"$n files in $data\"" ;;
6) line win 17 2 ; exit 3 ;;
7) echo "{\"level\":$level,\"seed\":$seed,\"result\":\"error\",\"reason\":\"no such level\"}"; exit 1 ;;
8) sleep 30 & echo $! > "$notes/helper-8-$seed"; line win 3 3 ;;
esac
)";

// Gives each test a folder with the script under the name volley, a notes folder for the helpers'
// process ids, and a command that points at both the script and the short limit.
class FakeBot : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side apart. Tests in one process
        // share the name, so the folder is emptied before each use.
        folder_ =
            std::filesystem::temp_directory_path() / ("verifylevels-fakebot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "notes");
        std::string script = kScript;
        // Replaces only the first NOTES, the one in the script's assignment. The script must
        // contain that word: without it find returns npos and replace throws.
        script.replace(script.find("NOTES"), 5, (folder_ / "notes").string());
        bot_ = (folder_ / "volley").string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the script is made executable and run.
        std::ofstream(bot_) << script;
        ::chmod(bot_.c_str(), 0755);
        command_.volley = bot_;
        command_.timeoutSeconds = kShortLimit;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The helper a script left, by the process id it wrote down.
    pid_t HelperOf(int level, int seed) const {
        std::ifstream in(folder_ / "notes" /
                         ("helper-" + std::to_string(level) + "-" + std::to_string(seed)));
        // Stays 0 when the note is missing or holds no number. Callers must reject 0 before
        // probing it, because kill takes 0 as the caller's own process group.
        pid_t pid = 0;
        in >> pid;
        return pid;
    }

    std::filesystem::path folder_;
    std::string bot_;
    BotCommand command_;
};

// Dead, or dead and waiting for whoever adopted it to reap it. Death after a kill takes a
// moment, so this looks a few times.
bool Gone(pid_t pid) {
    // 200 looks 10 ms apart make about two seconds, far less than a helper's 30-second sleep, so a
    // helper that simply ran out cannot pass for a killed one.
    for (int look = 0; look < 200; ++look) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        // No stat file means the process is gone or the system has no /proc. Signal 0 delivers
        // nothing and only asks whether the process exists, which settles both cases.
        if (!stat) return ::kill(pid, 0) != 0;
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The program name stands in parentheses and may itself contain spaces or parentheses, so
        // the search is for the last one. In "123 (sleep) Z 1" it is at index 10 and the state
        // letter at index 12.
        const size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

// Each level drives the script down another branch, and the reason must carry the detail that
// tells the failures apart: the bad text, the signal, the last log line or the exit status.
TEST_F(FakeBot, EveryKindOfAnswerBecomesAnAttempt) {
    struct Case {
        int level;
        Outcome outcome;
        const char* reason;  // a part of it; empty for a clean win
    };
    // Level 6 shows that a bad exit status overrides a reported win. Level 9 matches no branch of
    // the script, so it exits without printing anything.
    const Case cases[] = {
        {1, Outcome::Win, ""},
        {2, Outcome::Error, "bad bot line (not JSON): Segmentation? No, just words."},
        {3, Outcome::Error, "crashed (SIGSEGV); last log line: [error] the world fell over"},
        {6, Outcome::Error, "exit status 3 after reporting a win"},
        {7, Outcome::Error, "exit status 1; bot error: no such level"},
        {9, Outcome::Error, "no line on standard output"},
    };
    for (const Case& c : cases) {
        const Attempt a = RunAttempt(command_, c.level, 2);
        EXPECT_EQ(a.level, c.level);
        EXPECT_EQ(a.seed, 2);
        EXPECT_EQ(a.outcome, c.outcome) << "level " << c.level << ": " << a.reason;
        // The clean win needs its own check: searching for an empty text succeeds in any string,
        // so the other branch would accept whatever reason came back.
        if (*c.reason == '\0')
            EXPECT_TRUE(a.reason.empty()) << a.reason;
        else
            EXPECT_NE(a.reason.find(c.reason), std::string::npos) << "level " << c.level << ": " << a.reason;
    }
    const Attempt win = RunAttempt(command_, 1, 5);
    EXPECT_EQ(win.turns, 17);
    EXPECT_EQ(win.stars, 2);
    EXPECT_DOUBLE_EQ(win.simSeconds.value_or(0), 88.4);
}

// The script starts a sleeping helper, notes its id and waits for it, so it never prints a line.
// Killing the shell alone would leave the helper running.
TEST_F(FakeBot, AHangIsKilledWithEverythingItStartedAndCountsAsATimeout) {
    const Attempt hang = RunAttempt(command_, 4, 1);
    EXPECT_EQ(hang.outcome, Outcome::Lose);
    EXPECT_TRUE(hang.timedOut);
    EXPECT_EQ(hang.reason, "timeout");
    const pid_t helper = HelperOf(4, 1);
    ASSERT_GT(helper, 0);
    EXPECT_TRUE(Gone(helper));
}

// The helper inherits the script's standard output, so a runner that read until end of file would
// wait on the sleep and report a timeout instead of the win already printed.
TEST_F(FakeBot, AHelperLeftBehindNeitherHoldsTheAnswerNorOutlivesIt) {
    const Attempt win = RunAttempt(command_, 8, 1);
    EXPECT_EQ(win.outcome, Outcome::Win) << win.reason;
    EXPECT_FALSE(win.timedOut);
    const pid_t helper = HelperOf(8, 1);
    ASSERT_GT(helper, 0);
    EXPECT_TRUE(Gone(helper));
}

TEST_F(FakeBot, AttemptsRunAtOnceEachInAFreshFolderOfItsOwn) {
    std::vector<PlannedAttempt> plan;
    // Odd seeds play level 5 and even seeds level 1, which gives three attempts that report their
    // data folder, mixed with three plain wins.
    for (int seed = 1; seed <= 6; ++seed) plan.push_back({seed % 2 ? 5 : 1, seed});
    std::vector<std::pair<size_t, size_t>> progress;
    // The callback appends to a plain vector without a lock, so it relies on progress calls that
    // do not overlap even though three attempts run at once.
    const std::vector<Attempt> results = RunAttempts(command_, plan, 3, [&](size_t done, size_t total) {
        progress.push_back({done, total});
    });

    ASSERT_EQ(results.size(), plan.size());
    std::set<std::string> folders;
    for (size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(results[i].level, plan[i].level);
        EXPECT_EQ(results[i].seed, plan[i].seed);
        if (plan[i].level == 1) {
            EXPECT_EQ(results[i].outcome, Outcome::Win) << results[i].reason;
            continue;
        }
        EXPECT_EQ(results[i].outcome, Outcome::Lose);
        const std::string& reason = results[i].reason;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. What follows the prefix is the folder's path.
        ASSERT_EQ(reason.rfind("0 files in ", 0), 0u) << reason;  // nothing left by another attempt
        const std::string folder = reason.substr(std::string("0 files in ").size());
        EXPECT_FALSE(std::filesystem::exists(folder)) << folder << " was not removed";
        folders.insert(folder);
    }
    // The set drops duplicates, so three entries for the three level 5 attempts mean that no two
    // of them used the same folder.
    EXPECT_EQ(folders.size(), 3u);
    ASSERT_EQ(progress.size(), plan.size());
    // The count must rise by one per call, from (1, 6) to (6, 6), whatever order the attempts
    // finish in.
    for (size_t i = 0; i < progress.size(); ++i) EXPECT_EQ(progress[i], std::make_pair(i + 1, plan.size()));
}

TEST_F(FakeBot, AMissingBotIsAFailedAttemptNotACrash) {
    command_.volley = (folder_ / "no-such-volley").string();
    const Attempt a = RunAttempt(command_, 1, 1);
    EXPECT_EQ(a.outcome, Outcome::Error);
    EXPECT_NE(a.reason.find("could not start the bot"), std::string::npos) << a.reason;
}

TEST_F(FakeBot, ACancelledRunStopsItsBots) {
    std::atomic<bool> cancel{false};
    RunLimits limits;
    limits.timeoutSeconds = 30;  // far beyond the cancel: only the cancel can end it early
    limits.cancel = &cancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    // The script reads its arguments by position: the level is the third, the seed the fifth and
    // the data folder the seventh. Level 4 hangs, so the run is still going when the cancel
    // arrives.
    const ProcessResult run = RunProcess(
        {bot_, "--headless", "--autoplay", "4", "--seed", "9", "--data-dir", folder_.string()}, limits);
    // The thread writes to a local flag and must be joined before either goes out of scope;
    // destroying a joinable thread ends the program.
    canceller.join();
    EXPECT_TRUE(run.cancelled);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(AttemptFromRun(run, 4, 9).reason, "interrupted");
}

// The human-like command is derived from the strong one, so it must drop the lookahead it would
// otherwise carry over and add the aim noise given as 3.
TEST(BotArguments, OnlyTheStrongBotIsToldToLookAhead) {
    BotCommand strong;
    strong.volley = "volley";
    strong.lookahead = 6;
    const BotCommand human = HumanCommand(strong, 3, 1);
    // Returns the argument after the option, or an empty string when the option is absent or comes
    // last with no value behind it.
    const auto has = [](const std::vector<std::string>& args, const std::string& option) {
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == option) return args[i + 1];
        return std::string();
    };
    const std::vector<std::string> strongArgs = BotArguments(strong, 12, 2, "d");
    const std::vector<std::string> humanArgs = BotArguments(human, 12, 2, "d");
    EXPECT_EQ(has(strongArgs, "--lookahead"), "6");
    EXPECT_EQ(has(strongArgs, "--aim-noise"), "");
    EXPECT_EQ(has(humanArgs, "--lookahead"), "");
    EXPECT_EQ(has(humanArgs, "--aim-noise"), "3");
}
