/*
 * Checks the command-line layer over CLI11: the wording of refusals, the reading of values, help,
 * and the forwarding of unknown options. Each parse gets a fresh Program, whose options write
 * straight into its members, so values from one parse cannot leak into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/CommandLine.h"

namespace platform::cli {
namespace {

using Words = std::vector<std::string>;

// A small program: a required folder, a bounded number, a flag.
struct Program {
    std::string out;
    int count = 1;
    bool quiet = false;
    CLI::App app{"", "prog"};

    Program() {
        Configure(app);
        // The phrase given to NotEmpty ends the refusal, as in "--out needs a folder", and the
        // type name gives "--out DIR" in the other messages.
        app.add_option("--out", out)->type_name("DIR")->required()->check(NotEmpty("a folder"));
        app.add_option("--count", count)->type_name("N")->check(WholeNumber(1, 9));
        app.add_flag("--quiet", quiet);
    }
};

TEST(CommandLine, RefusesInOneWording) {
    struct Case {
        Words args;
        std::string message;
    };
    // The whole word must be a number, so "3x" and " 3" are refused, as is a value too large for
    // 64 bits. Messages repeat the word unchanged, which is why " 3" leaves two spaces after
    // "not".
    const Case cases[] = {
        {{}, "--out DIR is required"},
        {{"--out"}, "--out needs a value"},
        {{"--out", ""}, "--out needs a folder"},
        {{"--out", "d", "--count", "0"}, "--count takes a number from 1 to 9, not 0"},
        {{"--out", "d", "--count", "3x"}, "--count takes a number from 1 to 9, not 3x"},
        {{"--out", "d", "--count", " 3"}, "--count takes a number from 1 to 9, not  3"},
        {{"--out", "d", "--count", "99999999999999999999"},
         "--count takes a number from 1 to 9, not 99999999999999999999"},
        {{"--out", "d", "--colour", "red"}, "unknown option --colour"},
        {{"--out", "d", "stray"}, "unexpected argument stray"},
    };
    for (const Case& c : cases) {
        Program p;
        const ParseResult result = Parse(p.app, c.args);
        EXPECT_EQ(result.outcome, Outcome::Refused) << c.message;
        EXPECT_EQ(result.message, c.message);
    }
}

TEST(CommandLine, ReadsValuesAndAsksForHelpAnywhere) {
    Program p;
    // Given twice, an option means its last value.
    const ParseResult read = Parse(p.app, {"--count", "2", "--quiet", "--out", "d", "--count", "9"});
    ASSERT_EQ(read.outcome, Outcome::Parsed) << read.message;
    EXPECT_EQ(p.out, "d");
    EXPECT_EQ(p.count, 9);
    EXPECT_TRUE(p.quiet);

    // None of these gives the required --out, so help has to win over the refusal that its absence
    // would cause.
    for (const Words& args : {Words{"--help"}, Words{"-h"}, Words{"--count", "3", "--help"}}) {
        Program q;
        const ParseResult help = Parse(q.app, args);
        EXPECT_EQ(help.outcome, Outcome::Help);
        EXPECT_NE(help.message.find("--out DIR"), std::string::npos) << help.message;
    }
}

TEST(CommandLine, ForwardsUnknownOptionsWithTheirValuesInOrder) {
    Program p;
    const ParseResult result =
        Parse(p.app, {"--game", "7", "--out", "d", "--flag", "--other", "-3", "--quiet"}, true);
    ASSERT_EQ(result.outcome, Outcome::Parsed) << result.message;
    // "-3" stays with --other although it starts with a dash, while --out, its value and --quiet
    // are consumed by the program and left out.
    EXPECT_EQ(result.forwarded, (Words{"--game", "7", "--flag", "--other", "-3"}));
    EXPECT_TRUE(p.quiet);

    Program q;
    // "7" is taken as the value of --game, which leaves "8" with no option to belong to.
    // Forwarding does not extend to such stray words.
    const ParseResult stray = Parse(q.app, {"--out", "d", "--game", "7", "8"}, true);
    EXPECT_EQ(stray.outcome, Outcome::Refused);
    EXPECT_EQ(stray.message, "unexpected argument 8");
}

}  // namespace
}  // namespace platform::cli
