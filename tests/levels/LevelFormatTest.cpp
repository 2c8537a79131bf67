// The format check itself: it must pass good level data and name every kind of damage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LevelFormatCheck.h"

using level_check::CheckLevelText;
using level_check::CheckStartBalls;
using level_check::ScanLevelFolder;

namespace {

// One row of nine: as keys it is nine empty cells, as values the zeros that empty cells must have.
const std::string kZeros = "0,0,0,0,0,0,0,0,0";

// A level text from its rows, top row first, each row already joined by commas.
std::string Text(const std::vector<std::string>& keys, const std::vector<std::string>& values,
                 const std::string& newline = "\n") {
    std::string text;
    // Every row but the last ends in a comma, so the rows join into one list. The newline text
    // comes after that comma and so ends up beside the numbers, which is how the blanks and
    // carriage returns reach ReadInt.
    for (size_t i = 0; i < keys.size(); ++i) text += keys[i] + (i + 1 < keys.size() ? "," : "") + newline;
    text += "." + newline;
    for (size_t i = 0; i < values.size(); ++i)
        text += values[i] + (i + 1 < values.size() ? "," : "") + newline;
    return text;
}

// Three rows: pieces on top (a square, a pickup, a doubled square, a laser, a square), the
// two bottom rows empty but for a pickup, which may stand there.
const std::vector<std::string> kKeys = {"0,1,0,21,2,0,18,0,1", kZeros, "0,0,0,0,21,0,0,0,0"};
// Only the squares, keys 1 and 2, carry a number here (5, 3 and 7); the pickup, the laser and the
// doubled square must have 0.
const std::vector<std::string> kValues = {"0,5,0,0,3,0,0,0,7", kZeros, kZeros};

// Puts each problem on its own indented line for failure output, and gives an empty string when
// there are none.
std::string Joined(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += "\n  " + p;
    return out;
}

}  // namespace

// The every-key text has four rows, so that its bricks in the top two rows stay clear of the
// bottom two, where a brick is a problem.
TEST(LevelFormat, AcceptsWellFormedLevels) {
    // Every key that places something, each with the value it needs.
    const std::vector<std::string> everyKey = {"1,2,3,4,5,6,7,8,9", "10,18,19,20,21,24,25,0,0", kZeros,
                                               kZeros};
    // The 4 stands under key 25, which needs a number although it is not a brick.
    const std::vector<std::string> everyValue = {"1,2,3,4,5,6,7,8,9", "10,0,0,0,0,0,4,0,0", kZeros, kZeros};
    const std::string texts[] = {
        Text(kKeys, kValues),
        Text(kKeys, kValues, " \r\n"),  // blanks and carriage returns around the numbers
        Text(everyKey, everyValue),
    };
    for (const std::string& text : texts)
        EXPECT_TRUE(CheckLevelText(text).empty()) << text << Joined(CheckLevelText(text));
}

// Each case damages one thing in an otherwise good text and gives a fragment of the message it
// must cause. Where one change would bring on a second problem, the rest of the text is adjusted
// to prevent it.
TEST(LevelFormat, NamesEachKindOfDamage) {
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // Replaces the top row only. Bricks are allowed there, and the two zero rows below add no
    // problem of their own.
    auto keysWithTop = [](const std::string& top) { return std::vector<std::string>{top, kZeros, kZeros}; };
    // The partial row drops a cell from both lists, leaving 26 keys and 26 values, so the length
    // comparison passes and only the row check speaks. Two commas in a row make a tenth token, but
    // the token problem returns before lengths are compared. The case without a brick keeps a
    // number only under key 25.
    const Case cases[] = {
        {"no value list", "0,1,0,0,0,0,0,0,0", "exactly one full stop"},
        {"a decimal number", Text(kKeys, {"0,5,0,0,3.5,0,0,0,7", kZeros, kZeros}), "exactly one full stop"},
        {"a word", Text(keysWithTop("0,1,0,x,2,0,18,0,1"), kValues), "key list token 4 is not an integer"},
        {"two commas in a row", Text(keysWithTop("0,1,0,21,,2,0,18,0,1"), kValues),
         "is not an integer: \"\""},
        {"a trailing comma", Text(kKeys, kValues) + ",", "value list token 28 is not an integer"},
        {"a short value list", Text(kKeys, {"0,5,0,0,3,0,0,0,7", kZeros}),
         "key list has 27 entries, value list 18"},
        {"part of a row", Text(keysWithTop("1,0,21,2,0,18,0,1"), {"5,0,0,3,0,0,0,7", kZeros, kZeros}),
         "not whole rows of nine"},
        {"key 11", Text(keysWithTop("0,1,11,21,2,0,18,0,1"), kValues), "key 11, which places nothing"},
        {"key 22", Text(keysWithTop("0,1,0,21,2,22,18,0,1"), kValues), "key 22, which places nothing"},
        {"a negative number", Text(kKeys, {"0,-5,0,0,3,0,0,0,7", kZeros, kZeros}), "negative value -5"},
        {"a laser with a number", Text(kKeys, {"0,5,0,0,3,0,4,0,7", kZeros, kZeros}), "ignores its value"},
        {"a square numbered 0", Text(kKeys, {"0,5,0,0,0,0,0,0,7", kZeros, kZeros}), "with the number 0"},
        {"no brick", Text(keysWithTop("0,25,0,21,24,0,18,0,0"), {"0,5,0,0,0,0,0,0,0", kZeros, kZeros}),
         "has no brick"},
        {"a brick on the bottom row",
         Text({kKeys[0], kZeros, "0,0,0,0,21,0,0,0,1"}, {kValues[0], kZeros, "0,0,0,0,0,0,0,0,4"}),
         "entry 0 (text row 3, column 9) puts a brick in the bottom two rows"},
        {"a brick on the second row",
         Text({kKeys[0], "0,0,0,0,0,0,0,3,0", kKeys[2]}, {kValues[0], "0,0,0,0,0,0,0,2,0", kZeros}),
         "entry 10 (text row 2, column 8) puts a brick in the bottom two rows"},
    };
    for (const Case& c : cases) {
        // The count is asserted before problems[0] is read, so an empty result ends the test
        // instead of indexing past the end.
        const std::vector<std::string> problems = CheckLevelText(c.text);
        // Exactly one problem: the check names the fault instead of burying it.
        ASSERT_EQ(problems.size(), 1u) << c.what << Joined(problems);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.what << Joined(problems);
    }
}

TEST(StartBallTable, AcceptsOneNumberPerLevelAndNamesBadLines) {
    // The last text has four lines for three levels, which is allowed; the second ends in a line
    // feed that must not count as a fourth line.
    for (const char* good : {"3\n4\n5", "3\r\n4\r\n5\r\n", " 3 \n4\n5\n6"})
        EXPECT_TRUE(CheckStartBalls(good, 3).empty()) << good << Joined(CheckStartBalls(good, 3));

    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"3\n4", "has 2 lines for 3 levels"},
        {"3\n0\n5", "gives level 2 0 balls"},
        {"3\n-1\n5", "gives level 2 -1 balls"},
        {"3\nfour\n5", "line 2 is not an integer"},
        {"3\n\n5", "line 2 is not an integer"},
        {"3\n4\n5\n\n", "line 4 is not an integer"},  // one line feed ends a line; the second starts one
        {"", "line 1 is not an integer"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = CheckStartBalls(c.text, 3);
        ASSERT_FALSE(problems.empty()) << "\"" << c.text << "\"";
        EXPECT_NE(Joined(problems).find(c.expected), std::string::npos) << Joined(problems);
    }
}

namespace {

// Gives each test its own empty folder on disk, which Files fills and ScanLevelFolder then reads.
class LevelFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              (std::string("volley_levels_") + info->name() + "_" + std::to_string(::getpid()));
        // Clears what an interrupted run may have left under the same name, since a stray file
        // would change the scan.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Files(std::initializer_list<const char*> names) {
        // The content does not matter, because the scan looks only at names. The temporary stream
        // closes at the end of the statement, so the file exists before the scan.
        for (const char* name : names) std::ofstream(dir / name) << "x";
    }
    std::string Problems() { return Joined(ScanLevelFolder(dir).problems); }

    std::filesystem::path dir;
};

}  // namespace

TEST_F(LevelFolderTest, FindsLevelsAsTheGameLooksThemUp) {
    // The .json file has neither known name and must be passed over without a problem.
    Files({"mapdata1", "mapdata2.txt", "mapdata3", "ball_starting.txt", "service_rules.json"});
    const level_check::LevelFolder folder = ScanLevelFolder(dir);
    EXPECT_TRUE(folder.problems.empty()) << Joined(folder.problems);
    ASSERT_EQ(folder.levels.size(), 3u);
    EXPECT_EQ(folder.levels.at(2).filename(), "mapdata2.txt");
    ASSERT_TRUE(folder.startBalls);
    EXPECT_EQ(folder.startBalls->filename(), "ball_starting.txt");
}

TEST_F(LevelFolderTest, NamesGapsDoublesAndNamesTheGameNeverLoads) {
    // The highest level is 5, so 3 and 4 are gaps. mapdata04 does not fill gap 4, and
    // mapdata6.part does not raise the highest level to 6.
    Files({"mapdata1", "mapdata2", "mapdata2.txt", "mapdata5", "mapdata04", "mapdata6.part"});
    const std::string problems = Problems();
    for (const char* expected : {"mapdata3 is missing", "mapdata4 is missing", "mapdata2 both exist",
                                 "mapdata04 is never loaded", "mapdata6.part is never loaded"})
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << problems;
    EXPECT_EQ(problems.find("mapdata5 is missing"), std::string::npos) << problems;
}

TEST_F(LevelFolderTest, AnEmptyFolderHasNoLevels) {
    // The start-ball file is recognised but does not count as a level, so the folder is still
    // reported as holding none.
    Files({"ball_starting"});
    EXPECT_NE(Problems().find("holds no level file"), std::string::npos);
}
