#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/Log.h"
#include "tools/verifylevels/LevelReader.h"

using namespace verifylevels;

namespace {

class TempFolder {
public:
    TempFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("verifylevels-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

}  // namespace

TEST(LevelReader, ReadsTheListsLikeThePlayField) {
    // Keys 0, 1, 2 and values 0, 5, 3 give entry 0 = key 2 value 3 (cell 0, the bottom
    // right), entry 1 = key 1 value 5, entry 2 empty.
    ReadLevel read = ParseLevelText(6, "0,1,2.0,5,3");
    ASSERT_TRUE(read.level) << read.problem;
    ASSERT_EQ(read.level->rows.size(), 1u);
    const levelgen::Row& row = read.level->rows[0];
    EXPECT_EQ(row[8].key, 2);
    EXPECT_EQ(row[8].value, 3);
    EXPECT_EQ(row[7].key, 1);
    EXPECT_EQ(row[7].value, 5);
    EXPECT_EQ(row[6].key, 0);

    // Tokens that are no integers are dropped and take no cell; blanks, a sign, a carriage
    // return are read; parts after a second full stop are ignored.
    read = ParseLevelText(6, " 1 ,,x,\r\n+4 . 7,\n8 ,. 99,99");
    ASSERT_TRUE(read.level) << read.problem;
    EXPECT_EQ(read.level->rows[0][8].key, 4);
    EXPECT_EQ(read.level->rows[0][8].value, 8);
    EXPECT_EQ(read.level->rows[0][7].key, 1);
    EXPECT_EQ(read.level->rows[0][7].value, 7);

    // Ten entries take two rows: the tenth is the right-hand cell of the second row.
    read = ParseLevelText(6, "5,0,0,0,0,0,0,0,0,1.9,0,0,0,0,0,0,0,0,1");
    ASSERT_TRUE(read.level) << read.problem;
    ASSERT_EQ(read.level->rows.size(), 2u);
    EXPECT_EQ(read.level->rows[1][8].key, 5);
    EXPECT_EQ(read.level->rows[1][8].value, 9);
}

TEST(LevelReader, RefusesWhatTheGameCannotSetUp) {
    EXPECT_NE(ParseLevelText(6, "1,2,3").problem.find("no full stop"), std::string::npos);
    EXPECT_NE(ParseLevelText(6, "1,2,3.4,5").problem.find("3 entries, the value list only 2"),
              std::string::npos);
    EXPECT_TRUE(ParseLevelText(6, "1,2.4,5,6").level);  // a spare value harms nobody
}

TEST(LevelReader, StartBallTableStopsAtItsFirstBadLine) {
    StartBallTable table = ParseStartBalls("3\r\n4\n 5 \n");
    EXPECT_EQ(table.balls, (std::vector<int>{3, 4, 5}));
    EXPECT_FALSE(table.badLine);

    table = ParseStartBalls("3\n\n5");
    EXPECT_EQ(table.balls, (std::vector<int>{3}));
    EXPECT_EQ(table.badLine, 2);

    table = ParseStartBalls("3\n4\n\n");  // only one line feed may close the text
    EXPECT_EQ(table.badLine, 3);
}

TEST(LevelReader, FactsCountWhatThePlayerSees) {
    TempFolder folder;
    // Bottom row: a doubled 7 (shows 14), a square 9, a pickup, a laser, a reward square
    // numbered 20, a code that places nothing; second row: a bomb 3.
    folder.Write("mapdata6",
                 "0,0,0,0,0,0,0,0,10,\n"
                 "0,0,0,11,25,18,21,1,2\n.\n"
                 "0,0,0,0,0,0,0,0,3,\n"
                 "0,0,0,4,20,1,1,9,7");
    folder.Write("ball_starting", "1\n2\n3\n4\n5\n12\nx\n8");
    folder.Write("mapdata7", "1.1");
    folder.Write("mapdata9", "1,2");
    folder.Write("mapdata007", "1.1");  // no level of the game: names have no leading zero
    folder.Write("mapdata12.part", "1.1");

    const LevelFolder levels(folder.path());
    EXPECT_EQ(levels.HighestLevel(), 9);

    const LevelFacts six = levels.Facts(6);
    ASSERT_TRUE(six.stats) << six.problem;
    EXPECT_EQ(six.stats->bricks, 3);  // keys 1 to 10 only
    EXPECT_EQ(six.stats->rows, 2);
    EXPECT_EQ(six.stats->highest, 20);  // the reward square's number is on a piece too
    EXPECT_EQ(six.stats->startBalls, 12);

    struct Case {
        int level;
        const char* problem;
    };
    const Case refused[] = {
        {7, "line 7 of the start-ball table is not a number"},
        {8, "no readable level file mapdata8"},
        {9, "mapdata9: no full stop"},
    };
    for (const Case& c : refused) {
        platform::LogCapture log;
        const LevelFacts facts = levels.Facts(c.level);
        EXPECT_FALSE(facts.stats) << c.level;
        EXPECT_NE(facts.problem.find(c.problem), std::string::npos) << facts.problem;
        EXPECT_TRUE(log.Contains("level " + std::to_string(c.level) + ": ")) << log.Text();
    }
}

TEST(LevelReader, AFolderWithoutTheTableStillNamesTheProblem) {
    TempFolder folder;
    folder.Write("mapdata1", "1.1");
    platform::LogCapture log;
    const LevelFolder levels(folder.path());
    const LevelFacts facts = levels.Facts(1);
    EXPECT_FALSE(facts.stats);
    EXPECT_NE(facts.problem.find("start-ball table"), std::string::npos) << facts.problem;
    EXPECT_TRUE(log.Contains("ball_starting")) << log.Text();
    EXPECT_FALSE(LevelFolder(folder.path() / "nowhere").HighestLevel());
}
