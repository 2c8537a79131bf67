/*
 * Tests the bot's lookahead, in which candidate shots are played out in the real game and the best
 * outcome is fired. The tests follow the steps backwards: PickPlayedOut chooses among outcomes,
 * ReadPlayedOut turns one line of JSON into an outcome, and PlayOut runs a program per candidate
 * and collects the lines. An empty optional is an outcome nobody knows, and it passes through all
 * three. The last test starts real processes and is left out of Emscripten builds.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "autoplay/Lookahead.h"

using autoplay::PickPlayedOut;
using autoplay::PlayedOut;
using Outcomes = std::vector<std::optional<PlayedOut>>;

namespace {

// Sets neither won nor lost, which leaves the level still in play; Won and Lost start from it and
// raise their own flag.
PlayedOut Open(int32_t bottomRow, int32_t lowRows, int32_t score, int32_t bricksLeft = 20) {
    PlayedOut o;
    o.bottomRow = bottomRow;
    o.lowRows = lowRows;
    o.score = score;
    o.bricksLeft = bricksLeft;
    return o;
}

PlayedOut Won(int32_t score) {
    PlayedOut o = Open(0, 0, score, 0);
    o.won = true;
    return o;
}

PlayedOut Lost(int32_t score) {
    PlayedOut o = Open(1, 1, score, 3);
    o.lost = true;
    return o;
}

}  // namespace

TEST(LookaheadTest, FiresWhatKeepsTheLevelAliveThenThePoints) {
    struct Case {
        const char* what;
        Outcomes outcomes;
        // An index into outcomes, which stand in the model's order of preference. It is 0 for an
        // empty list as well, where it names no outcome.
        size_t pick;
    };
    // The rows pin one order of rules: a win, then a clear bottom row, then points, fewer low
    // bricks, fewer bricks left, and last the model's order. A loss ranks below any open level:
    // Lost(9000) has one brick in the bottom row against two in Open(2, 5, 10), and more points,
    // yet index 1 is picked.
    const Case cases[] = {
        {"the model's first choice is worse in the real game than a jackpot",
         {Open(0, 2, 300), Open(0, 2, 1200)},
         1},
        {"points never buy a brick left in the bottom row", {Open(0, 3, 200), Open(1, 1, 5000)}, 0},
        {"the bottom row clear, points before bricks low",
         {Open(0, 4, 900), Open(0, 1, 100), Open(0, 2, 3000)},
         2},
        {"equal points: fewer bricks low", {Open(0, 3, 500, 9), Open(0, 1, 500, 12)}, 1},
        {"a win before anything, the best-scoring win", {Open(0, 0, 9000), Won(800), Won(1500)}, 2},
        {"a lost level last", {Lost(9000), Open(2, 5, 10)}, 1},
        {"equal points: fewer bricks left", {Open(0, 1, 500, 12), Open(0, 1, 500, 9)}, 1},
        {"a tie keeps the model's order", {Open(0, 1, 500), Open(0, 1, 500)}, 0},
        {"an unknown outcome is never picked", {Open(0, 2, 100), std::nullopt, Open(0, 2, 50)}, 0},
        {"the model's choice unknown: it is fired", {std::nullopt, Won(5000)}, 0},
        {"nothing to choose from", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PickPlayedOut(c.outcomes), c.pick);
    }
}

TEST(LookaheadTest, ReadsAReplaysLineOnlyForItsLevelAndSeed) {
    const auto read = [](const std::string& line) { return autoplay::ReadPlayedOut(line, 12, 3); };
    const std::optional<PlayedOut> open =
        read(R"({"level":12,"seed":3,"result":"open","turns":2,"score":450,"stars":0,"bricks":30,)"
             R"("bricksLeft":21,"comeBacks":0,"bottomRow":1,"lowRows":4})");
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->won || open->lost);
    EXPECT_EQ(open->score, 450);
    EXPECT_EQ(open->bricksLeft, 21);
    EXPECT_EQ(open->bottomRow, 1);
    EXPECT_EQ(open->lowRows, 4);
    // A finished level needs no bottomRow or lowRows; an open one without them is refused below.
    const std::optional<PlayedOut> won =
        read(R"({"level":12,"seed":3,"result":"win","score":900,"bricksLeft":0})");
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->won);
    const std::optional<PlayedOut> lost =
        read(R"({"level":12,"seed":3,"result":"lose","score":90,"bricksLeft":7,"reason":"x"})");
    ASSERT_TRUE(lost);
    EXPECT_TRUE(lost->lost);
    // Besides text that is not JSON: another seed, another level, an error result, an open level
    // without its rows, and a score given as a string.
    for (const char* bad : {
             "",
             "not json",
             R"({"level":12,"seed":4,"result":"win","score":900,"bricksLeft":0})",
             R"({"level":11,"seed":3,"result":"win","score":900,"bricksLeft":0})",
             R"({"level":12,"seed":3,"result":"error","reason":"x"})",
             R"({"level":12,"seed":3,"result":"open","score":450,"bricksLeft":21})",
             R"({"level":12,"seed":3,"result":"win","score":"900","bricksLeft":0})",
         }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(read(bad));
    }
}

#ifndef __EMSCRIPTEN__
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

// A stand-in for the game: a shell script that answers by the candidate it is given (the
// last direction of its --fire-list), so that one replay answers, one fails, one hangs.
TEST(LookaheadTest, AReplayThatFailsOrHangsIsAnUnknownOutcome) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lookahead-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "fake-volley";
    // The loop leaves the last argument, the fire list, in $last. In hex, 0.5, 0.25 and 0.125 are
    // 0x1p-1, 0x1p-2 and 0x1p-3, each matching one case; 0.75 is 0x1.8p-1 and falls to the win.
    // The shot already fired, 0.875, is 0x1.cp-1 and matches none, so only the candidate decides.
    // With exec, sleep takes the shell's place, and ending that process ends the sleep.
    std::ofstream(script)
        << "#!/bin/sh\n"
           "for w in \"$@\"; do last=\"$w\"; done\n"
           "case \"$last\" in\n"
           "  *0x1p-1:*) echo '{\"level\":12,\"seed\":3,\"result\":\"open\",\"score\":70,"
           "\"bricksLeft\":5,\"bottomRow\":0,\"lowRows\":1}' ;;\n"
           "  *0x1p-2:*) echo 'half a line'; exit 1 ;;\n"
           "  *0x1p-3:*) exec sleep 30 ;;\n"
           "  *) echo '{\"level\":12,\"seed\":3,\"result\":\"win\",\"score\":900,\"bricksLeft\":0}' ;;\n"
           "esac\n";
    ::chmod(script.c_str(), 0755);

    autoplay::ReplaySettings settings;
    settings.program = script.string();
    settings.level = 12;
    settings.seed = 3;
    settings.timeoutSeconds = 1.5;
    const auto began = std::chrono::steady_clock::now();
    // The first list holds the shots already fired, the second the candidates. Each candidate
    // keeps its own slot, so the two that fail do not shift the win out of index 3.
    const std::vector<std::optional<PlayedOut>> outcomes =
        autoplay::PlayOut(settings, {{0.875f, 1}}, {{0.5f, 1}, {0.25f, 1}, {0.125f, 1}, {0.75f, 1}});
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_EQ(outcomes.size(), 4u);
    ASSERT_TRUE(outcomes[0]);
    EXPECT_EQ(outcomes[0]->score, 70);
    EXPECT_EQ(outcomes[0]->lowRows, 1);
    EXPECT_FALSE(outcomes[1]);  // exit status 1
    EXPECT_FALSE(outcomes[2]);  // out of time
    ASSERT_TRUE(outcomes[3]);
    EXPECT_TRUE(outcomes[3]->won);
    // Ten seconds lies well above the 1.5 second limit, for slow machines, and well below the 30
    // seconds of sleep.
    EXPECT_LT(took, 10);  // the hang was cut at its limit, not waited out
    EXPECT_EQ(PickPlayedOut(outcomes), 3u);
    std::filesystem::remove_all(dir);
}
#endif
