/*
 * Raises ball-hit events against the booted reward screens and watches what the ball reward does
 * with them. A hit that passes the minimum interval asks the service for a reward; a paid answer
 * takes an icon from a pool, which flies, fades and returns. Hits and time are driven by hand, so
 * timing can be stated exactly. The tests rely on the interval having run out before their first
 * hit.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
        // Keeps the camera alive if a scene change follows, since it is not part of a loaded
        // scene.
        platform::GameObject::DontDestroyOnLoad(camera);
        Frame();
        packets = Hud().mBallRedPacket.Get();
        ASSERT_NE(packets, nullptr);
        Seconds(1);  // the interval counts from the start of the run
        journal.clear();
    }
    // The position is fixed, so successive icons start from the same spot, the hardest case for
    // keeping them apart.
    void Hit() { GameControllEvents::evect_BallCollision.Raise({1, 2, 0}); }

    platform::GameObject* camera = nullptr;
    BallRedPacket* packets = nullptr;
};

}  // namespace

// Hits closer than 0.3 s to the last accepted one are dropped without asking the service.
TEST_F(BallRewards, TheServiceIsAskedAtMostOncePerInterval) {
    // Only accepted hits restart the interval. The hits fall at 0, 0.2, 0.25, 0.35, 0.75, 1.0 and
    // 1.07 s: the one at 0.35 asks although the previous hit was 0.1 s earlier, because the last
    // accepted one was at 0.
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
    // The third paid hit must take a returned icon; a newly created one would raise the total to
    // 3.
    EXPECT_EQ(packets->_itemPool.countAll(), 2) << "the pool reuses its icons";
}

// Paid hits at one spot, as fast as the interval lets them: every icon shown rises clear
// of the one before it (no two legible icons overlap in any frame), fades out before it
// lands, and goes back to its pool.
TEST_F(BallRewards, IconsAtOneSpotRiseOneAboveTheOtherAndFadeBeforeLanding) {
    service.Answer("getBallHitReward", int32_t{10});
    std::vector<BallRedPacketItem*> seen;
    int worstOverlaps = 0;
    float lastAlpha = 1;
    for (int frame = 0; frame < 150; ++frame) {
        // 19 frames are just over the 0.3 s limit, so no hit is dropped. The last comes at frame
        // 76, leaving 74 frames for its icon to land.
        if (frame % 19 == 0 && frame <= 19 * 4) Hit();  // every 0.317 s, five in all
        Frame();
        std::vector<platform::Rect> legible;
        std::vector<BallRedPacketItem*> items;
        packets->gameObject().GetComponentsInChildren<BallRedPacketItem>(items, false);
        for (BallRedPacketItem* item : items) {
            if (std::find(seen.begin(), seen.end(), item) == seen.end()) seen.push_back(item);
            ASSERT_TRUE(item->rise && item->fade);
            const float scale = item->gameObject().transform().LocalScale().x;
            // Small or faded icons may overlap, so only those large and opaque enough to read are
            // compared.
            if (scale > 0.6f && item->fade->alpha > 0.5f) legible.push_back(item->rise->CanvasRect());
            lastAlpha = std::min(lastAlpha, item->fade->alpha);
        }
        for (size_t a = 0; a < legible.size(); ++a)
            for (size_t b = a + 1; b < legible.size(); ++b) {
                const platform::Rect &r = legible[a], &s = legible[b];
                // Overlap lengths along each axis, negative when the icons are apart. Up to a
                // quarter of the smaller height is tolerated: 10 units for icons 40 high.
                const float dy = std::min(r.y + r.h, s.y + s.h) - std::max(r.y, s.y);
                const float dx = std::min(r.x + r.w, s.x + s.w) - std::max(r.x, s.x);
                if (dx > 0 && dy > 0.25f * std::min(r.h, s.h)) ++worstOverlaps;
            }
    }
    EXPECT_EQ(worstOverlaps, 0) << "icons piled on one another";
    EXPECT_LT(lastAlpha, 0.1f) << "an icon faded out before it landed";
    EXPECT_EQ(packets->_itemPool.countActive(), 0) << "every icon went back to its pool";
    // Guards the overlap check, which would pass trivially if too few icons had appeared.
    EXPECT_GE(seen.size(), 3u) << "several were in flight at once";
    // Five paid hits with at most four icons mean at least one was used twice.
    EXPECT_LE(packets->_itemPool.countAll(), 4) << "the pool reused its icons";
}
