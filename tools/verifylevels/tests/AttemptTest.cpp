/*
 * Checks how a bot's answer becomes an Attempt, in two layers: ReadBotLine judges one line of JSON
 * against the level and seed asked for, and AttemptFromRun also weighs how the process ended, its
 * whole output and its log. No process is started; the runs are ProcessResult values built by
 * hand. Failures sit in tables that pair an input with a fragment of the expected reason, so the
 * words around the fragment may change. Every call asks for level 12, seed 3.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include "tools/verifylevels/Attempt.h"

using namespace verifylevels;

namespace {

// Also reused in the run cases, where noise or a bad ending around this valid win shows when it
// must still be refused.
constexpr const char* kWinLine =
    R"({"level":12,"seed":3,"result":"win","turns":17,"score":2450,"stars":2,"simSeconds":88.4,"wallSeconds":0.61})";

// A process that ended by itself with the given status; runs that never started, timed out or
// crashed are filled in field by field in their test.
ProcessResult Exited(int code, std::string output, std::string log = {}) {
    ProcessResult run;
    run.started = true;
    run.exited = true;
    run.exitCode = code;
    run.output = std::move(output);
    run.errorTail = std::move(log);
    return run;
}

}  // namespace

TEST(BotLine, ReadsAGoodLine) {
    const Attempt win = ReadBotLine(kWinLine, 12, 3);
    EXPECT_EQ(win.outcome, Outcome::Win);
    EXPECT_TRUE(win.reason.empty());
    EXPECT_EQ(win.turns, 17);
    EXPECT_EQ(win.score, 2450);
    EXPECT_EQ(win.stars, 2);
    EXPECT_DOUBLE_EQ(win.simSeconds.value_or(0), 88.4);
    EXPECT_DOUBLE_EQ(win.wallSeconds.value_or(0), 0.61);

    const Attempt lose = ReadBotLine(
        R"({"level":12,"seed":3,"result":"lose","turns":9,"score":300,"stars":1,"reason":"a square reached the bottom"})",
        12, 3);
    EXPECT_EQ(lose.outcome, Outcome::Lose);
    EXPECT_EQ(lose.reason, "a square reached the bottom");
    EXPECT_EQ(lose.turns, 9);

    // A loss without a reason still gets a text, so an empty reason stays the mark of a win.
    EXPECT_EQ(
        ReadBotLine(R"({"level":12,"seed":3,"result":"lose","turns":9,"score":0,"stars":0})", 12, 3).reason,
        "lost");
    // An error line needs no turns, score or stars.
    const Attempt error =
        ReadBotLine(R"({"level":12,"seed":3,"result":"error","reason":"no such level"})", 12, 3);
    EXPECT_EQ(error.outcome, Outcome::Error);
    EXPECT_EQ(error.reason, "bot error: no such level");
}

TEST(BotLine, AnythingElseIsAFailedAttemptThatSaysWhy) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The object cases mostly spoil one field of a good line: a quoted number, a fraction, a
    // negative, or 4 stars, just past the limit. simSeconds may be absent, as in the losses above,
    // but not of the wrong type.
    const Case cases[] = {
        {"Segmentation fault", "not JSON"},
        {R"({"level":12,"seed":3,"result":"win","turns":17)", "not JSON"},
        {"[1,2,3]", "not a JSON object"},
        {R"({"seed":3,"result":"win","turns":1,"score":1,"stars":1})", "no whole \"level\""},
        {R"({"level":"12","seed":3,"result":"win","turns":1,"score":1,"stars":1})", "no whole \"level\""},
        {R"({"level":12,"result":"win","turns":1,"score":1,"stars":1})", "no whole \"seed\""},
        {R"({"level":13,"seed":3,"result":"win","turns":1,"score":1,"stars":1})", "played level 13 seed 3"},
        {R"({"level":12,"seed":4,"result":"win","turns":1,"score":1,"stars":1})", "played level 12 seed 4"},
        {R"({"level":12,"seed":3,"turns":1,"score":1,"stars":1})", "no \"result\""},
        {R"({"level":12,"seed":3,"result":"draw","turns":1,"score":1,"stars":1})", "\"result\" is \"draw\""},
        {R"({"level":12,"seed":3,"result":"win","score":1,"stars":1})", "no whole \"turns\""},
        {R"({"level":12,"seed":3,"result":"win","turns":17.5,"score":1,"stars":1})", "no whole \"turns\""},
        {R"({"level":12,"seed":3,"result":"win","turns":-1,"score":1,"stars":1})", "no whole \"turns\""},
        {R"({"level":12,"seed":3,"result":"win","turns":1,"stars":1})", "no whole \"score\""},
        {R"({"level":12,"seed":3,"result":"win","turns":1,"score":1,"stars":4})", "no \"stars\" from 0 to 3"},
        {R"({"level":12,"seed":3,"result":"win","turns":1,"score":1,"stars":1,"simSeconds":"long"})",
         "\"simSeconds\" is not a number"},
        {R"({"level":12,"seed":3,"result":"lose","turns":1,"score":1,"stars":1,"reason":7})",
         "\"reason\" is not a text"},
        {R"({"level":12,"seed":3,"result":"error"})", "bot error without a reason"},
    };
    for (const Case& c : cases) {
        const Attempt a = ReadBotLine(c.line, 12, 3);
        EXPECT_EQ(a.outcome, Outcome::Error) << c.line;
        EXPECT_NE(a.reason.find(c.reason), std::string::npos) << c.line << "\n  gave: " << a.reason;
        // Reasons are listed one line each, so a line feed in one would break the list.
        EXPECT_EQ(a.reason.find('\n'), std::string::npos);
    }
}

TEST(BotRun, TheExitDecidesBeforeTheLine) {
    struct Case {
        ProcessResult run;
        Outcome outcome;
        const char* reason;  // a part of it; empty for a clean win
    };
    ProcessResult notStarted;
    notStarted.startError = "cannot start bin/volley: No such file or directory";
    // A timeout counts as a loss, not an error, and needs no output to be judged.
    ProcessResult timedOut;
    timedOut.started = true;
    timedOut.timedOut = true;
    ProcessResult crashed;
    crashed.started = true;
    crashed.signal = SIGSEGV;
    // The blank line at the end is deliberate: the quoted log line must be the last one with text.
    crashed.errorTail = "[debug] frame 100\n[error] Box2D assertion\n\n";
    // Exit status 0 and a valid win are not enough once output was cut off, as the line seen may
    // not be the bot's last.
    ProcessResult flood = Exited(0, kWinLine);
    flood.outputTruncated = true;

    // The last line with text is the answer: debug lines before it and a carriage return or blank
    // lines after it do no harm, but words after a win make the attempt an error. With a nonzero
    // exit, the reason joins the status to what the bot said or, failing that, to its last log
    // line.
    const Case cases[] = {
        {Exited(0, std::string("[debug] starting\n") + kWinLine + "\r\n\n"), Outcome::Win, ""},
        {Exited(0, std::string(kWinLine) + "\nGame over, thanks for playing"), Outcome::Error, "not JSON"},
        {Exited(3, kWinLine), Outcome::Error, "exit status 3 after reporting a win"},
        {Exited(1, R"({"level":12,"seed":3,"result":"error","reason":"level 12 has no start balls"})"),
         Outcome::Error, "exit status 1; bot error: level 12 has no start balls"},
        {Exited(1, "", "[error] cannot open the data folder"), Outcome::Error,
         "exit status 1; last log line: [error] cannot open the data folder"},
        {Exited(0, "\n \n", "[error] autoplay gave up"), Outcome::Error,
         "no line on standard output; last log line: [error] autoplay gave up"},
        {notStarted, Outcome::Error, "could not start the bot: cannot start bin/volley"},
        {timedOut, Outcome::Lose, "timeout"},
        {crashed, Outcome::Error, "crashed (SIGSEGV); last log line: [error] Box2D assertion"},
        {flood, Outcome::Error, "more output than a bot line can be"},
    };
    for (const Case& c : cases) {
        const Attempt a = AttemptFromRun(c.run, 12, 3);
        EXPECT_EQ(a.outcome, c.outcome) << c.reason << "\n  gave: " << a.reason;
        // Searching for an empty text succeeds in any string, so a clean win needs its own check.
        if (*c.reason == '\0')
            EXPECT_TRUE(a.reason.empty()) << a.reason;
        else
            EXPECT_NE(a.reason.find(c.reason), std::string::npos) << a.reason;
        // The tally counts timeouts by this flag, not by the reason, so it must carry over from
        // the run.
        EXPECT_EQ(a.timedOut, c.run.timedOut);
    }
}
