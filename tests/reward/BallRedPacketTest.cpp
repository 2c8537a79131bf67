#include <gtest/gtest.h>

#include <vector>

#include "RewardScreensTestKit.h"
#include "platform/graphics/Camera.h"
#include "playfield/shared/GameControllEvents.h"

using reward_screens_test::RewardScreens;

namespace {

class BallRewards : public RewardScreens {
protected:
    void SetUp() override {
        RewardScreens::SetUp();
        Boot();
        camera = platform::GameObject::Create("Main Camera");
        camera->AddComponent<platform::Camera>()->orthographicSize = 8.9f;
        platform::GameObject::DontDestroyOnLoad(camera);
        Frame();
        packets = Hud().mBallRedPacket.Get();
        ASSERT_NE(packets, nullptr);
        Seconds(1);  // the interval counts from the start of the run
        journal.clear();
    }
    void Hit() { GameControllEvents::evect_BallCollision.Raise({1, 2, 0}); }

    platform::GameObject* camera = nullptr;
    BallRedPacket* packets = nullptr;
};

}  // namespace

// Hits closer than 0.3 s to the last accepted one are dropped without asking the service.
TEST_F(BallRewards, TheServiceIsAskedAtMostOncePerInterval) {
    const struct {
        double gap;  // seconds since the previous hit
        bool asks;
    } hits[] = {{0, true},   {0.2, false},  {0.05, false}, {0.1, true},
                {0.4, true}, {0.25, false}, {0.07, true}};
    int expected = 0;
    for (const auto& h : hits) {
        Seconds(h.gap);
        Hit();
        expected += h.asks ? 1 : 0;
        EXPECT_EQ(Count("TQBusiSdk.getBallHitReward"), expected) << "after a gap of " << h.gap;
    }
}

TEST_F(BallRewards, EachPaidHitFliesAPlusIconToTheBalance) {
    Hit();
    EXPECT_EQ(packets->_itemPool.countActive(), 0) << "nothing paid, no icon";

    service.Answer("getBallHitReward", int32_t{10});
    Seconds(0.4);
    Hit();
    ASSERT_EQ(packets->_itemPool.countActive(), 1);
    Seconds(0.4);
    Hit();
    ASSERT_EQ(packets->_itemPool.countActive(), 2) << "several may fly at once";
    EXPECT_EQ(packets->ItemObj->Txt_Num->text, "+10");
    EXPECT_TRUE(packets->ItemObj->gameObject().ActiveSelf());

    Seconds(1.1);
    EXPECT_EQ(packets->_itemPool.countActive(), 0) << "every icon landed and went back";
    EXPECT_FALSE(packets->ItemObj->gameObject().ActiveSelf());
    Seconds(0.4);
    Hit();
    EXPECT_EQ(packets->_itemPool.countAll(), 2) << "the pool reuses its icons";
}
