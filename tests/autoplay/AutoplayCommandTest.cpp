/*
 * Tests how the words of an autoplay command line become a level, a play style, a fire list and
 * the words handed on to the runner. Most tests are tables whose rows go through
 * platform::Options::Parse first and then through autoplay::ReadLevel, so a row must be a line the
 * general parser accepts, even when autoplay then refuses it. A refusal is level 0 with an error
 * text, and the style passed in stays as it was. Requested, LevelWord and RunnerWords work on the
 * raw words instead, the last with the parsed options beside them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "autoplay/AutoplayCommand.h"
#include "platform/app/Options.h"

using Words = std::vector<std::string>;

namespace {

// The options of a command line (the program's name first); fails the test when the
// line itself cannot be parsed.
platform::Options Parse(const Words& words) {
    // The pointers lead into the strings of words, which must stay alive and unchanged until the
    // parser returns.
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    std::string error;
    const std::optional<platform::Options> options =
        platform::Options::Parse(static_cast<int>(argv.size()), argv.data(), error);
    EXPECT_TRUE(options) << error;
    // EXPECT_TRUE records the failure but does not stop the test, so default options stand in and
    // the caller never dereferences an empty optional.
    return options.value_or(platform::Options{});
}

}  // namespace

TEST(AutoplayCommandTest, ReadsTheLevelOrSaysWhyNot) {
    struct Case {
        Words words;
        // Zero can stand for a refusal because levels start at 1: a typed 0 is itself one of the
        // refused rows.
        int32_t level;  // 0: refused
    };
    // The refused rows cover a missing value, numbers below 1, text after the digits, a number too
    // big for int32_t, a repeated --autoplay, and options that contradict it. Saying --level is
    // fine as long as both numbers agree: 4 and 4 pass, 3 and 4 do not.
    const Case cases[] = {
        {{"volley", "--autoplay", "12"}, 12},
        {{"volley", "--seed", "3", "--autoplay", "1", "--headless"}, 1},
        {{"volley", "--autoplay", "4", "--level", "4"}, 4},  // the same level said twice
        {{"volley", "--data-dir", "", "--autoplay", "7"}, 7},
        {{"volley", "--autoplay"}, 0},
        {{"volley", "--autoplay", "--headless"}, 0},
        {{"volley", "--autoplay", "0"}, 0},
        {{"volley", "--autoplay", "-3"}, 0},
        {{"volley", "--autoplay", "two"}, 0},
        {{"volley", "--autoplay", "5x"}, 0},
        {{"volley", "--autoplay", "99999999999"}, 0},
        {{"volley", "--autoplay", "3", "--autoplay", "3"}, 0},
        {{"volley", "--autoplay", "3", "--level", "4"}, 0},
        {{"volley", "--autoplay", "3", "--script", "play.txt"}, 0},
        {{"volley", "--autoplay", "3", "--dump-state"}, 0},
        {{"volley", "--autoplay", "3", "--frames", "100"}, 0},
        {{"volley", "--demo", "--autoplay", "3"}, 0},
        {{"volley", "--headless"}, 0},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& w : c.words) line += w + " ";
        SCOPED_TRACE(line);
        std::string error;
        EXPECT_EQ(autoplay::ReadLevel(Parse(c.words), error), c.level);
        // The error is set exactly when the line is refused; a level that was read must leave it
        // empty.
        EXPECT_EQ(error.empty(), c.level != 0) << error;
    }
}

TEST(AutoplayCommandTest, ReadsTheHumanPlayOrSaysWhyNot) {
    struct Case {
        Words words;
        bool read;
        double aimNoise;
        int32_t topK;
    };
    // Both ends of each range are tried from either side: noise 0 and 45 pass while -1 and 46
    // fail, and top-k 1 (the default) and 32 pass while 0 and 33 fail. In refused rows the last
    // two numbers are not compared.
    const Case cases[] = {
        {{"volley", "--autoplay", "12"}, true, 0, 1},
        {{"volley", "--autoplay", "12", "--aim-noise", "3"}, true, 3, 1},
        {{"volley", "--aim-noise", "2.5", "--top-k", "4", "--autoplay", "12"}, true, 2.5, 4},
        {{"volley", "--autoplay", "12", "--aim-noise", "0"}, true, 0, 1},
        {{"volley", "--autoplay", "12", "--aim-noise", "45", "--top-k", "32"}, true, 45, 32},
        {{"volley", "--autoplay", "12", "--aim-noise", "-1"}, false, 0, 1},
        {{"volley", "--autoplay", "12", "--aim-noise", "46"}, false, 0, 1},
        {{"volley", "--autoplay", "12", "--aim-noise", "nan"}, false, 0, 1},
        {{"volley", "--autoplay", "12", "--aim-noise", "3deg"}, false, 0, 1},
        {{"volley", "--autoplay", "12", "--aim-noise"}, false, 0, 1},
        {{"volley", "--autoplay", "12", "--top-k", "0"}, false, 0, 1},
        {{"volley", "--autoplay", "12", "--top-k", "33"}, false, 0, 1},
        {{"volley", "--autoplay", "12", "--top-k", "1.5"}, false, 0, 1},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& w : c.words) line += w + " ";
        SCOPED_TRACE(line);
        std::string error;
        autoplay::PlayStyle style;
        style.aimNoiseDegrees = -7;  // overwritten only by a line that is read
        const int32_t level = autoplay::ReadLevel(Parse(c.words), error, &style);
        EXPECT_EQ(level != 0, c.read) << error;
        if (!c.read) {
            // In a refused row the fourth word is the option at fault, and the error has to name
            // it. A new refused row must keep that layout: program, --autoplay, level, then the
            // bad option.
            EXPECT_NE(error.find(c.words[3]), std::string::npos) << error;
            EXPECT_EQ(style.aimNoiseDegrees, -7);
            continue;
        }
        EXPECT_EQ(style.aimNoiseDegrees, c.aimNoise);
        EXPECT_EQ(style.topK, c.topK);
    }
}

TEST(AutoplayCommandTest, ReadsTheLookaheadWithinItsBoundsAndOnlyWithTheExactHand) {
    struct Case {
        Words words;
        // Here 0 is a valid answer, no lookahead, so a refusal needs a value of its own.
        int32_t lookahead;  // -1: refused
    };
    const Case cases[] = {
        {{"volley", "--autoplay", "12"}, 0},
        {{"volley", "--autoplay", "12", "--lookahead", "0"}, 0},
        {{"volley", "--autoplay", "12", "--lookahead", "1"}, 1},
        {{"volley", "--autoplay", "12", "--lookahead", "8"}, 8},
        {{"volley", "--autoplay", "12", "--lookahead", "9"}, -1},
        {{"volley", "--autoplay", "12", "--lookahead", "-1"}, -1},
        {{"volley", "--autoplay", "12", "--lookahead", "two"}, -1},
        {{"volley", "--autoplay", "12", "--lookahead", "4", "--aim-noise", "3"}, -1},
        {{"volley", "--autoplay", "12", "--lookahead", "4", "--top-k", "2"}, -1},
        {{"volley", "--autoplay", "12", "--lookahead", "4", "--aim-noise", "0", "--top-k", "1"}, 4},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& w : c.words) line += w + " ";
        SCOPED_TRACE(line);
        std::string error;
        autoplay::PlayStyle style;
        // A value no line can ask for, so that a refused line which still wrote to the style would
        // show.
        style.lookahead = -7;
        const int32_t level = autoplay::ReadLevel(Parse(c.words), error, &style);
        if (c.lookahead < 0) {
            EXPECT_EQ(level, 0);
            EXPECT_NE(error.find("--lookahead"), std::string::npos) << error;
            EXPECT_EQ(style.lookahead, -7);
        } else {
            EXPECT_EQ(level, 12) << error;
            EXPECT_EQ(style.lookahead, c.lookahead);
        }
    }
}

TEST(AutoplayCommandTest, AFireListReadsBackToTheSameBitsOrIsRefused) {
    // Directions no short decimal text carries exactly.
    const std::vector<platform::Vec2> fired = {
        {0.70710677f, 0.70710677f}, {-0.12345679f, 0.99235034f}, {1e-7f, 1.0f}};
    std::vector<platform::Vec2> read;
    // The text has to carry each float exactly, so the comparison below uses plain equality and no
    // tolerance; a single lost bit fails it.
    ASSERT_TRUE(autoplay::ReadFireList(autoplay::FireListText(fired), read));
    ASSERT_EQ(read.size(), fired.size());
    for (size_t i = 0; i < fired.size(); ++i) {
        EXPECT_EQ(read[i].x, fired[i].x) << i;
        EXPECT_EQ(read[i].y, fired[i].y) << i;
    }
    // In turn: nothing at all, a lone x, a missing y, a trailing comma, an empty pair between
    // commas, a direction of zero length, not a number, text after the number, and infinity.
    for (const char* bad : {"", "0x1p-1", "0x1p-1:", "0x1p-1:0x1p-1,", "0x1p-1:0x1p-1,,0x1p-1:0x1p-1", "0:0",
                            "0x1p-1:nan", "0x1p-1:0x1p-1x", "1:inf"}) {
        SCOPED_TRACE(bad);
        // One entry is there beforehand, and a refused text must neither clear the list nor add to
        // it.
        std::vector<platform::Vec2> kept = {{1, 2}};
        EXPECT_FALSE(autoplay::ReadFireList(bad, kept));
        EXPECT_EQ(kept.size(), 1u);
    }
    std::string error;
    autoplay::PlayStyle style;
    // A bad fire list refuses the whole line: the answer is 0 although level 3 by itself is
    // readable.
    EXPECT_EQ(
        autoplay::ReadLevel(Parse({"volley", "--autoplay", "3", "--fire-list", "0x1p-1"}), error, &style), 0);
    EXPECT_NE(error.find("--fire-list"), std::string::npos) << error;
}

TEST(AutoplayCommandTest, LevelWordReadsTheRawLineForAReport) {
    EXPECT_TRUE(autoplay::Requested({"volley", "--headless", "--autoplay", "9"}));
    EXPECT_FALSE(autoplay::Requested({"volley", "--level", "9"}));
    // LevelWord takes the words and no Options, so it finds the 9 even beside a --frames whose
    // value is no number. A missing or unreadable level gives 0.
    EXPECT_EQ(autoplay::LevelWord({"volley", "--frames", "x", "--autoplay", "9"}), 9);
    EXPECT_EQ(autoplay::LevelWord({"volley", "--autoplay", "nine"}), 0);
    EXPECT_EQ(autoplay::LevelWord({"volley", "--autoplay"}), 0);
}

TEST(AutoplayCommandTest, RunnerWordsAddOnlyWhatIsMissing) {
    struct Case {
        Words words;
        std::string dataDir;
        Words added;
    };
    const Case cases[] = {
        {{"volley", "--autoplay", "5"},
         "own",
         {"--headless", "--level", "5", "--seed", "42", "--data-dir", "own"}},
        {{"volley", "--autoplay", "5", "--headless", "--seed", "8", "--level", "5", "--data-dir", "mine"},
         "own",
         {}},
        {{"volley", "--autoplay", "5", "--seed", "8"}, "", {"--headless", "--level", "5"}},
        // An empty folder name names none: the run's own folder comes after it and wins.
        {{"volley", "--data-dir", "", "--autoplay", "5", "--headless", "--level", "5", "--seed", "1"},
         "own",
         {"--data-dir", "own"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.size());
        const platform::Options options = Parse(c.words);
        // 5 is the level and 42 the seed to use if the line has none: the first row gains --seed
        // 42, while the third keeps its own 8. That row's empty folder name adds no --data-dir.
        const Words got = autoplay::RunnerWords(c.words, options, 5, 42, c.dataDir);
        // The order counts too: the user's words stay first and untouched, and the additions
        // follow, so an added --data-dir comes after an empty one.
        Words expected = c.words;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(got, expected);

        // The runner reads the level, a seed, headless and the folder meant for it.
        const platform::Options runner = Parse(got);
        EXPECT_TRUE(runner.headless);
        EXPECT_EQ(runner.level, 5);
        EXPECT_TRUE(runner.seed);
        // Asked of the user's own options, not the runner's, because by now the runner's line may
        // hold the added folder. When neither side names a folder there is nothing to compare.
        if (autoplay::DataDirGiven(options)) {
            EXPECT_EQ(runner.dataDir, options.dataDir);
        } else if (!c.dataDir.empty()) {
            EXPECT_EQ(runner.dataDir, c.dataDir);
        }
    }
}
