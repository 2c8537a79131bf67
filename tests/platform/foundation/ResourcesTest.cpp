/*
 * Checks how a resource name is turned into a file: folders are tried in order, and in each the
 * bare name comes before the one with .txt. The fixture points the static search path at folders
 * inside a temporary directory, and each test writes the files it needs there.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"

namespace platform {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Resources::SetSearchPath({(temp.Path() / "override").string(), "", (temp.Path() / "data").string()});
    }
    void TearDown() override {
        // The search path outlives the test, so it is emptied before the temporary folder it
        // points into is removed.
        Resources::SetSearchPath({});
        Log::SetQuiet(false);
    }
    testing::TempDir temp;
};

TEST_F(ResourcesTest, EarlierFoldersWinAndTheBareNameBeatsTxt) {
    temp.Write("override/mapdata1.txt", "from override");
    temp.Write("data/mapdata1", "from data, bare");
    temp.Write("data/mapdata2.txt", "only in data");
    temp.Write("data/ball_starting", "bare");
    temp.Write("data/ball_starting.txt", "with txt");

    // Folder order outranks the bare name: the .txt file in "override" beats the bare file in
    // "data".
    EXPECT_EQ(Resources::LoadText("mapdata1"), "from override");
    EXPECT_EQ(Resources::LoadText("mapdata2"), "only in data");
    EXPECT_EQ(Resources::LoadText("ball_starting"), "bare");
    EXPECT_EQ(Resources::LoadText("mapdata2.txt"), "only in data");
    EXPECT_EQ(Resources::SearchPath().size(), 2u);  // the empty entry was dropped
}

TEST_F(ResourcesTest, ALeadingByteOrderMarkIsDropped) {
    // The literal is split because a hex escape takes in every hex digit that follows, so "\xBF"
    // would otherwise swallow the "1".
    temp.Write("data/level",
               "\xEF\xBB\xBF"
               "1,2.3,4");
    EXPECT_EQ(Resources::LoadText("level"), "1,2.3,4");
}

TEST_F(ResourcesTest, AMissingResourceIsOneDebugLine) {
    LogCapture capture;
    EXPECT_EQ(Resources::LoadText("mapdata999"), std::nullopt);
    EXPECT_EQ(capture.Count("\n"), 1);
    EXPECT_EQ(capture.ErrorCount(), 0);
    EXPECT_TRUE(capture.Contains("mapdata999"));
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheFoldersAreRefused) {
    // Each of these would reach a real file if it were passed through.
    temp.Write("secret", "outside");
    temp.Write("data/sub/inner", "nested");
    temp.Write("data/a..b", "dots");
    // The explicit length of 10 keeps the zero byte and what follows it; without it the string
    // would end at "sub".
    const std::string names[] = {"",
                                 "../secret",
                                 "../../secret",
                                 "sub/inner",
                                 "sub\\inner",
                                 "..",
                                 std::string("sub\0/inner", 10),
                                 (temp.Path() / "secret").string(),
                                 "a..b"};
    for (const std::string& name : names) {
        // A new capture for each name, so that exactly one error line is expected per refusal.
        LogCapture capture;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_EQ(capture.ErrorCount(), 1) << name;
    }
}

TEST_F(ResourcesTest, TheShippedFolderIsFoundBesideTheExecutable) {
    const auto bin = temp.Path() / "bin";
    std::filesystem::create_directories(bin / "data");
    EXPECT_EQ(Resources::DataDirNear(bin), (bin / "data").string());
    std::filesystem::create_directories(temp.Path() / "data");
    // With both folders present, the one beside "bin" wins over the one inside it.
    EXPECT_EQ(Resources::DataDirNear(bin), (temp.Path() / "data").string());
    // "nowhere" does not exist, so the result is empty even though a "data" folder lies next to
    // that path.
    EXPECT_EQ(Resources::DataDirNear(temp.Path() / "nowhere"), "");
}

}  // namespace
}  // namespace platform
