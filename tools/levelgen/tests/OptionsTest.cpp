/*
 * Passes argument lists straight to ParseOptions and checks both kinds of answer: the options
 * filled in, defaults included, or no options and an error text that names the problem.
 */
#include <gtest/gtest.h>

#include "tools/levelgen/Options.h"

using namespace levelgen;

TEST(Options, ReadsTheCommandLine) {
    const ParsedOptions plain = ParseOptions({"--out", "levels"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plain.options->outDir, "levels");
    EXPECT_EQ(plain.options->first, 1);
    EXPECT_EQ(plain.options->last, kLevelCount);

    // The seed is the largest unsigned 32-bit number and must come through whole; --out stands
    // last here and first elsewhere, as its place does not matter.
    const ParsedOptions full =
        ParseOptions({"--seed", "4294967295", "--first", "10", "--last", "12", "--out", "d"});
    ASSERT_TRUE(full.options) << full.error;
    EXPECT_EQ(full.options->seed, 4294967295u);
    EXPECT_EQ(full.options->first, 10);
    EXPECT_EQ(full.options->last, 12);
}

TEST(Options, RefusesWhatItCannotMean) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // Cases that are not about --out still give it a folder, so the error found is the one under
    // test. 4294967296 is one above the seed accepted in the test before.
    const Case cases[] = {
        {{}, "--out DIR is required"},
        {{"--out"}, "--out needs a value"},
        {{"--out", ""}, "--out needs a folder"},
        {{"--out", "d", "--seed", "-1"}, "--seed takes"},
        {{"--out", "d", "--seed", "4294967296"}, "--seed takes"},
        {{"--out", "d", "--first", "0"}, "--first takes"},
        {{"--out", "d", "--last", "12x"}, "--last takes"},
        {{"--out", "d", "--last", "100001"}, "--last takes"},
        {{"--out", "d", "--first", "9", "--last", "8"}, "--first is above --last"},
        {{"--out", "d", "--levels", "8"}, "unknown option --levels"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args);
        EXPECT_FALSE(parsed.options) << c.expected;
        EXPECT_NE(parsed.error.find(c.expected), std::string::npos) << parsed.error;
    }
}
