/*
 * Feeds word lists to the command-line parser and checks what it keeps, what it passes on and how
 * it words a refusal. The cases go through the local Parse helper, which supplies the program
 * name, so they list only the arguments after it. A refusal is an empty optional with the reason
 * in the error string. A success holds the options, with the words the parser does not know kept
 * in order in extra.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/app/Options.h"

namespace platform {
namespace {

using Words = std::vector<std::string>;

// Takes the words by value because the program name goes in front. That must happen before the
// pointers are collected: an insertion afterwards could move the strings and leave argv dangling.
std::optional<Options> Parse(Words words, std::string& error) {
    words.insert(words.begin(), "volley");
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    return Options::Parse(static_cast<int>(argv.size()), argv.data(), error, "volley");
}

TEST(Options, ReadsTheRunnersOptionsAndForwardsTheGames) {
    std::string error;
    // 0 is a real frame count, 4294967295 the largest 32-bit seed, and an empty data directory
    // still counts as given.
    const std::optional<Options> o =
        Parse({"--headless", "--frames", "0", "--seed", "4294967295", "--data-dir", "", "--level", "3",
               "--autoplay", "12", "--resource-dir", "res", "--demo", "--script", "s.txt", "--dump-state"},
              error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 0);
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_EQ(o->dataDir, "");
    EXPECT_EQ(o->level, 3);
    EXPECT_EQ(o->resourceDir, "res");
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_TRUE(o->dumpState);
    EXPECT_FALSE(o->help);
    EXPECT_EQ(o->extra, (Words{"--autoplay", "12", "--demo"}));

    const std::optional<Options> plain = Parse({}, error);
    ASSERT_TRUE(plain);
    // These fields are optionals, so the test is for presence: a frame count of 0 that was given
    // would count as true here.
    EXPECT_FALSE(plain->headless || plain->frames || plain->seed || plain->dataDir || plain->level);
}

TEST(Options, RefusesWhatItCannotMean) {
    struct Case {
        Words words;
        const char* message;
    };
    // An unknown option takes at most one following word. In the last case 1 goes with --demo,
    // which leaves 2 as the unexpected argument.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames takes a number from 0, not -1"},
        {{"--seed", "4294967296"}, "--seed takes a number from 0 to 4294967295, not 4294967296"},
        {{"--level", "0"}, "--level takes a level number from 1, not 0"},
        {{"--script"}, "--script needs a value"},
        {{"--screen", "1080"}, "--screen takes WIDTHxHEIGHT in pixels, 64 to 8192 each, not 1080"},
        {{"--screen", "1080x20"}, "--screen takes WIDTHxHEIGHT in pixels, 64 to 8192 each, not 1080x20"},
        {{"stray"}, "unexpected argument stray"},
        {{"--demo", "1", "2"}, "unexpected argument 2"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.words, error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

TEST(Options, ScreenSizeIsReadAsWidthByHeight) {
    std::string error;
    const std::optional<Options> o = Parse({"--screen", "1080x2340"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenWidth, 1080);
    EXPECT_EQ(o->screenHeight, 2340);
    EXPECT_TRUE(o->extra.empty());
}

TEST(Options, HelpNamesEveryOptionAndTheGames) {
    std::string error;
    const std::optional<Options> o = Parse({"--seed", "1", "--help"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help);
    const std::string usage = Options::Usage("volley", {{"--autoplay LEVEL", "the bot plays"}});
    for (const char* name : {"volley", "--headless", "--frames", "--seed", "--data-dir", "--level",
                             "--resource-dir", "--script", "--dump-state", "--help", "--autoplay LEVEL"})
        EXPECT_NE(usage.find(name), std::string::npos) << name << " in\n" << usage;
}

}  // namespace
}  // namespace platform
