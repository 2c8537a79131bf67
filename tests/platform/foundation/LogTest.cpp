/*
 * Checks that a log capture counts error lines separately, while a text search covers both levels:
 * "beta" occurs once in each.
 */
#include <gtest/gtest.h>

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
    EXPECT_EQ(capture.Count("beta"), 2);
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace platform
