// The autoplay bot through the real binary: shipped levels played to a win with fixed
// seeds (the teaching levels and a spread over the curve), a level that cannot be won,
// and command lines the bot refuses, each answered with one result line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CustomLevels.h"
#include "VolleyProcess.h"

namespace {

using nlohmann::json;

// Keeps the run beside its parsed answer, so a failed check can print the raw output.
struct BotAnswer {
    e2e::Run run;
    json line;  // the one result line; null when there was not exactly one
};

// Runs the bot once and takes its answer only if it printed exactly one JSON line. With none or
// several, line stays null, and the callers' is_object check fails and stops the test before a
// field is read.
BotAnswer Autoplay(const std::filesystem::path& dir, const std::string& args) {
    BotAnswer answer;
    answer.run = e2e::Volley(dir, args);
    const std::vector<json> lines = e2e::JsonLines(answer.run.out);
    if (lines.size() == 1) answer.line = lines.front();
    return answer;
}

TEST(Autoplay, WinsTheTeachingLevelsAndASpreadOfTheCurve) {
    const auto dir = e2e::FreshDir("autoplay-sample");
    // The first five levels in a row, then wider steps up to 500; each is a run of its own with
    // seed 1.
    for (int level : {1, 2, 3, 4, 5, 60, 180, 300, 420, 500}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const BotAnswer answer = Autoplay(dir, "--autoplay " + std::to_string(level) + " --seed 1");
        ASSERT_EQ(answer.run.status, 0) << answer.run.out << answer.run.err;
        // Must hold before the lookups below: reading a key from a const null value throws.
        ASSERT_TRUE(answer.line.is_object()) << answer.run.out;
        const json& line = answer.line;
        EXPECT_EQ(line["result"], "win") << line.dump();
        EXPECT_EQ(line["level"], level);
        EXPECT_EQ(line["seed"], 1);
        EXPECT_GE(line["turns"].get<int>(), 1);
        EXPECT_GT(line["score"].get<int>(), 0);
        EXPECT_GE(line["stars"].get<int>(), 1);
        EXPECT_LE(line["stars"].get<int>(), 3);
        EXPECT_GT(line["bricks"].get<int>(), 0);
        // A win has to mean an empty board, so the count of bricks left is checked apart from the
        // result word.
        EXPECT_EQ(line["bricksLeft"], 0);
        EXPECT_GT(line["simSeconds"].get<double>(), 0);
    }
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    const auto dir = e2e::FreshDir("autoplay-seed");
    const BotAnswer first = Autoplay(dir, "--autoplay 60 --seed 7");
    const BotAnswer second = Autoplay(dir, "--autoplay 60 --seed 7");
    ASSERT_TRUE(first.line.is_object() && second.line.is_object()) << first.run.out << second.run.out;
    // The simulated time is compared exactly too, so a game that ends alike but runs for a
    // different time still fails.
    for (const char* key : {"result", "turns", "score", "stars", "simSeconds"})
        EXPECT_EQ(first.line[key], second.line[key]) << key;
}

TEST(Autoplay, ALevelOutOfReachIsALoseWithItsReason) {
    // One ball against a 999 that comes down in three turns.
    auto c = e2e::WriteLevels("autoplay-lose",
                              {{7,
                                {e2e::kEmpty, e2e::kEmpty, e2e::kEmpty, e2e::kEmpty, e2e::kEmpty, e2e::kEmpty,
                                 ".    .    .    .    1/999 .    .    .    .", e2e::kEmpty, e2e::kEmpty}}},
                              1);
    // The helper's own c.args is not used: it begins with --level, which the bot refuses beside
    // --autoplay, so only the folder is passed on.
    const BotAnswer answer =
        Autoplay(c.dir, "--autoplay 7 --seed 1 --resource-dir '" + (c.dir / "levels").string() + "'");
    // A lost level is still a completed run: the status is 0, and the loss is told by the result
    // line alone.
    ASSERT_EQ(answer.run.status, 0) << answer.run.err;
    ASSERT_TRUE(answer.line.is_object()) << answer.run.out;
    EXPECT_EQ(answer.line["result"], "lose");
    EXPECT_EQ(answer.line["stars"], 0);
    EXPECT_EQ(answer.line["bricksLeft"], 1);
    // The square starts two rows above the bottom one, so a loss reported before the third turn
    // would have come too early.
    EXPECT_GE(answer.line["turns"].get<int>(), 3);
    EXPECT_FALSE(answer.line["reason"].get<std::string>().empty());
}

TEST(Autoplay, RefusesWhatItCannotPlayWithOneLine) {
    const auto dir = e2e::FreshDir("autoplay-refused");
    struct Case {
        std::string args;
        int status;
        std::string reasonHas;
    };
    // Status 2 goes with a command line that is wrong in itself, such as a level of 0 or a
    // clashing option. Level 9999 is a well-formed number that cannot be played, and gives 1. The
    // third field is a piece of text the reason must contain.
    const std::vector<Case> cases = {
        {"--autoplay 0", 2, "level number"},      {"--autoplay x", 2, "level number"},
        {"--autoplay 3 --level 4", 2, "--level"}, {"--autoplay 3 --dump-state", 2, "--dump-state"},
        {"--autoplay 9999 --seed 1", 1, "9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const BotAnswer answer = Autoplay(dir, c.args);
        EXPECT_EQ(answer.run.status, c.status) << answer.run.err;
        ASSERT_TRUE(answer.line.is_object()) << answer.run.out;
        EXPECT_EQ(answer.line["result"], "error");
        EXPECT_NE(answer.line["reason"].get<std::string>().find(c.reasonHas), std::string::npos)
            << answer.line.dump();
        // No game was played, so the line must not carry a game's figures.
        EXPECT_FALSE(answer.line.contains("turns"));
    }
}

}  // namespace
