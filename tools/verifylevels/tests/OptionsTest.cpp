/*
 * Checks how command-line arguments become options, and how options become the command quoted in a
 * report. Parsing yields either options or an error text, so the tests look at the options before
 * reading through them. The report test starts from parsed options and then changes fields
 * directly, with each expected command building on the changes before it.
 */
#include <gtest/gtest.h>

#include "tools/verifylevels/Options.h"

using namespace verifylevels;

TEST(Options, ReadsTheCommandLine) {
    const ParsedOptions plain = ParseOptions({"--volley", "bin/volley"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plain.options->volley, "bin/volley");
    EXPECT_EQ(plain.options->first, 1);
    // With no --last the option stays empty instead of holding a made-up number. CommandForReport
    // therefore takes the first and last level as separate arguments.
    EXPECT_FALSE(plain.options->last);
    EXPECT_EQ(plain.options->seeds, 3);
    EXPECT_EQ(plain.options->jobs, 0);
    EXPECT_TRUE(plain.options->levelsDir.empty());
    EXPECT_EQ(plain.options->humanSeeds, 5);
    EXPECT_DOUBLE_EQ(plain.options->aimNoise, 3);
    EXPECT_EQ(plain.options->topK, 1);

    // The numbers differ from the defaults checked above, so an option that was read but not
    // stored would show. Zero is a legal count for --human-seeds, though --seeds refuses it.
    const ParsedOptions full = ParseOptions(
        {"--first",   "10",   "--last",        "12",    "--seeds",      "5",      "--jobs",   "2",
         "--timeout", "0.5",  "--human-seeds", "0",     "--aim-noise",  "2.5",    "--top-k",  "3",
         "--out-md",  "r.md", "--out-csv",     "r.csv", "--levels-dir", "levels", "--volley", "v"});
    ASSERT_TRUE(full.options) << full.error;
    EXPECT_EQ(full.options->first, 10);
    EXPECT_EQ(full.options->last, 12);
    EXPECT_EQ(full.options->seeds, 5);
    EXPECT_EQ(full.options->jobs, 2);
    EXPECT_DOUBLE_EQ(full.options->timeoutSeconds, 0.5);
    EXPECT_EQ(full.options->outMd, "r.md");
    EXPECT_EQ(full.options->outCsv, "r.csv");
    EXPECT_EQ(full.options->levelsDir, "levels");
    EXPECT_EQ(full.options->humanSeeds, 0);
    EXPECT_DOUBLE_EQ(full.options->aimNoise, 2.5);
    EXPECT_EQ(full.options->topK, 3);
}

TEST(Options, RefusesWhatItCannotMean) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // "nan" needs a refusal of its own, since every ordered comparison with it is false. "3s" and
    // "12x" show that a number with text behind it is refused, not cut short. 50 for the noise and
    // 9 for the lookahead lie above the accepted ranges.
    const Case cases[] = {
        {{}, "--volley PATH is required"},
        {{"--volley"}, "--volley needs a value"},
        {{"--volley", ""}, "--volley needs a path"},
        {{"--volley", "v", "--seeds", "0"}, "--seeds takes"},
        {{"--volley", "v", "--jobs", "-2"}, "--jobs takes"},
        {{"--volley", "v", "--timeout", "0"}, "--timeout takes"},
        {{"--volley", "v", "--timeout", "nan"}, "--timeout takes"},
        {{"--volley", "v", "--timeout", "3s"}, "--timeout takes"},
        {{"--volley", "v", "--first", "0"}, "--first takes"},
        {{"--volley", "v", "--last", "12x"}, "--last takes"},
        {{"--volley", "v", "--first", "9", "--last", "8"}, "--first is above --last"},
        {{"--volley", "v", "--seed", "8"}, "unknown option --seed"},
        {{"--volley", "v", "--human-seeds", "-1"}, "--human-seeds takes"},
        {{"--volley", "v", "--aim-noise", "50"}, "--aim-noise takes"},
        {{"--volley", "v", "--aim-noise", "x"}, "--aim-noise takes"},
        {{"--volley", "v", "--top-k", "0"}, "--top-k takes"},
        {{"--volley", "v", "--strong-lookahead", "9"}, "--strong-lookahead takes"},
        {{"--volley", "v", "--strong-lookahead", "-1"}, "--strong-lookahead takes"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args);
        EXPECT_FALSE(parsed.options) << c.expected;
        EXPECT_NE(parsed.error.find(c.expected), std::string::npos) << parsed.error;
    }
}

TEST(Options, TheReportNamesNoFolderOfThisMachine) {
    Options options =
        *ParseOptions({"--volley", "../build/bin/volley", "--seeds", "2", "--jobs", "7"}).options;
    // The program's path is cut to its last name, and the 7 jobs are left out. The timeout was not
    // given, so its default of 60 appears, without decimals.
    EXPECT_EQ(
        CommandForReport(options, 1, 500),
        "verifylevels --volley volley --first 1 --last 500 --seeds 2 --human-seeds 5 --aim-noise 3 --top-k 1 "
        "--timeout 60");
    options.levelsDir = "../else/out/";
    options.timeoutSeconds = 2.5;
    options.humanSeeds = 0;
    // With no human-like seeds, the noise and top-k are dropped as well. The folder "../else/out/"
    // becomes "out", so the closing slash must not leave an empty name.
    EXPECT_EQ(CommandForReport(options, 3, 4),
              "verifylevels --volley volley --first 3 --last 4 --seeds 2 --human-seeds 0 --timeout 2.5 "
              "--levels-dir out");
    // The strong bot's lookahead changes what it finds: named when on, and only then.
    options.strongLookahead = 6;
    EXPECT_EQ(
        CommandForReport(options, 3, 4),
        "verifylevels --volley volley --first 3 --last 4 --seeds 2 --human-seeds 0 --strong-lookahead 6 "
        "--timeout 2.5 --levels-dir out");
}
