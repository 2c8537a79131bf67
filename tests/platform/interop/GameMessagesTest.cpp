/*
 * Checks that messages for the game come out of one shared queue in the order they were sent, from
 * one thread or several. SendMessageToGame adds at the back, and PopMessage takes from the front
 * and returns false once nothing waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/interop/GameMessages.h"

using namespace platform::interop;

namespace {

class GameMessagesTest : public ::testing::Test {
protected:
    // The queue outlives a single test, so it is emptied on both sides to keep leftovers from
    // shifting the counts.
    void SetUp() override { ClearMessages(); }
    void TearDown() override { ClearMessages(); }
};

}  // namespace

TEST_F(GameMessagesTest, PoppedOneAtATimeInTheOrderSent) {
    Message out;
    EXPECT_FALSE(PopMessage(out));

    SendMessageToGame("Receiver", "callback", "first");
    SendMessageToGame("Other", "handle", "second");
    EXPECT_EQ(PendingMessageCount(), 2u);

    ASSERT_TRUE(PopMessage(out));
    EXPECT_EQ(out.receiver, "Receiver");
    EXPECT_EQ(out.method, "callback");
    EXPECT_EQ(out.payload, "first");
    EXPECT_EQ(PendingMessageCount(), 1u);

    // A message sent while others wait goes behind them.
    SendMessageToGame("Receiver", "callback", "third");
    ASSERT_TRUE(PopMessage(out));
    EXPECT_EQ(out.payload, "second");
    ASSERT_TRUE(PopMessage(out));
    EXPECT_EQ(out.payload, "third");
    EXPECT_FALSE(PopMessage(out));
}

TEST_F(GameMessagesTest, SendersOnOtherThreadsLoseNothingAndKeepTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) SendMessageToGame(std::to_string(t), "m", std::to_string(i));
        });
    }
    for (auto& sender : senders) sender.join();

    // Holds the payload each thread should deliver next. Order is promised within a thread, not
    // between threads.
    std::vector<int> next(kThreads, 0);
    Message out;
    int popped = 0;
    while (PopMessage(out)) {
        const int t = std::stoi(out.receiver);
        EXPECT_EQ(std::stoi(out.payload), next[t]) << "thread " << t;
        // Continues from the number received, so one lost message is reported once and not for all
        // that follow.
        next[t] = std::stoi(out.payload) + 1;
        ++popped;
    }
    EXPECT_EQ(popped, kThreads * kEach);
}
