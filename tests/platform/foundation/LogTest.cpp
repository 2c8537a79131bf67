/*
 * Checks the log through two outlets: lines collected in memory by a capture, and a size-bounded
 * file that keeps one older copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {

TEST(LogCapture, CountsErrorLinesApartFromDebugLines) {
    Log::SetQuiet(true);
    LogCapture capture;
    Log::Debug("alpha");
    Log::Error("beta");
    Log::Debug("beta again");
    Log::Error("gamma");
    EXPECT_EQ(capture.ErrorCount(), 2);
    // Count takes in both levels and matches part of a line: beta is in one error line and one
    // debug line.
    EXPECT_EQ(capture.Count("beta"), 2);
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(LogFile, StaysBoundedWithOneOlderCopy) {
    const testing::TempDir dir;
    const std::string path = (dir.Path() / "volley.log").string();
    {
        std::ofstream(path) << std::string(5000, 'o') << "\n";  // a long file from an earlier run
    }
    Log::SetQuiet(true);
    Log::SetFile(path, 1000);
    // Opening a file past its bound moves it aside at once.
    EXPECT_EQ(std::filesystem::file_size(path + ".1"), 5001u);
    // These lines come to over 4,000 characters against a bound of 1,000, so the file must roll
    // over repeatedly, and the 5,001-byte older copy gives way to a small one.
    for (int i = 0; i < 200; ++i) Log::Debug("line " + std::to_string(i) + " of a long run");
    Log::SetFile("");
    Log::SetQuiet(false);
    EXPECT_LT(std::filesystem::file_size(path), 1000u);
    EXPECT_LT(std::filesystem::file_size(path + ".1"), 1100u);
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    std::ifstream last(path);
    std::string text((std::istreambuf_iterator<char>(last)), {});
    EXPECT_NE(text.find("line 199 of a long run"), std::string::npos);
}

}  // namespace
}  // namespace platform
