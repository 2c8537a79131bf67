// Linked into every test program: each test starts, and leaves, the game's global state
// as at program start (platform/core/GlobalState.h), whatever order the tests run in.
#include <gtest/gtest.h>

#include "platform/core/GlobalState.h"

namespace {

class FreshGlobalState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::ResetGlobalState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { platform::ResetGlobalState(); }
};

const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGlobalState);
    return true;
}();

}  // namespace
