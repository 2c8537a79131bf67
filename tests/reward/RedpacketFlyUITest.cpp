/*
 * Tests the three star panels, each of which plays its own clip when its star number is raised and
 * hides when the clip ends. Opening a panel makes it listen to the shared star event, and closing
 * ends that, so a test must open the panel first and raise the star second. Simulated time then
 * runs the clip out.
 */
#include <gtest/gtest.h>

#include "RewardScreensTestKit.h"
#include "playfield/shared/GameControllEvents.h"
#include "reward/RedpacketFlyUI.h"

using reward_screens_test::RewardScreens;

namespace {

class StarPanels : public RewardScreens {
protected:
    void SetUp() override {
        RewardScreens::SetUp();
        Boot();
    }
    // Looks the panel up by name at each call, which also finds it while it is closed.
    static RedpacketFlyPanel& Star(const char* name) {
        return *Panel<RedpacketFlyPanel>("RewardCanvas", name);
    }
};

}  // namespace

// As the play field does when a star is reached: open the panel, raise the star.
TEST_F(StarPanels, EachPanelPlaysOnlyItsOwnStarAndHidesWhenItsClipEnds) {
    // The names are in star order: star 1 belongs to index 0, star 3 to index 2.
    const char* names[] = {RedpacketFlyUI::NAME, RedpacketFlyUI1::NAME, RedpacketFlyUI2::NAME};
    for (int star = 1; star <= 3; ++star) {
        SCOPED_TRACE(star);
        UIManager::Instance()->Open(names[star - 1]);
        GameControllEvents::evect_Star.Raise(star);
        for (int other = 1; other <= 3; ++other) {
            RedpacketFlyPanel& panel = Star(names[other - 1]);
            EXPECT_EQ(panel.gameObject().ActiveSelf(), other == star);
            EXPECT_EQ(panel.animator->IsPlaying(), other == star);
        }
        EXPECT_EQ(Star(names[star - 1]).animator->CurrentState(), "RedpacketFlyUI_" + std::to_string(star));
        // The panel's own clip length is used with 0.05 s to spare, so the test follows if a clip
        // is changed.
        Seconds(Star(names[star - 1]).clipLength + 0.05);
        EXPECT_FALSE(Star(names[star - 1]).gameObject().ActiveSelf()) << "hidden at the clip's end";
    }
    EXPECT_EQ(GameControllEvents::evect_Star.Count(), 0) << "closed panels listen no more";
}

TEST_F(StarPanels, TwoStarsAtOnceOpenBothPanels) {
    UIManager::Instance()->Open(RedpacketFlyUI1::NAME);
    GameControllEvents::evect_Star.Raise(2);
    UIManager::Instance()->Open(RedpacketFlyUI2::NAME);
    // Star 3 is raised while the panel for star 2 is still listening; that panel must ignore it
    // and play on.
    GameControllEvents::evect_Star.Raise(3);
    EXPECT_TRUE(Star(RedpacketFlyUI1::NAME).animator->IsPlaying());
    EXPECT_TRUE(Star(RedpacketFlyUI2::NAME).animator->IsPlaying());
    EXPECT_EQ(GameControllEvents::evect_Star.Count(), 2);
}
