// The statics that no reset used to reach are put back by the one reset, with the rest.
#include <gtest/gtest.h>

#include "ads_analytics/MoreAppController.h"
#include "platform/core/GlobalState.h"
#include "playfield/BallControll.h"
#include "playfield/GameControllView.h"
#include "shell/BackDeviceStart.h"
#include "shell/SelectLevel.h"
#include "shell/SettingPause.h"

TEST(GlobalState, TheOneResetPutsBackEveryStaticOfTheGame) {
    // Each static is first moved off its reset value; otherwise its check below would pass even if
    // the reset skipped it.
    SettingPause::sound = false;
    SelectLevel::levelUnlock = 40;
    BackDeviceStart::status = BackDeviceStart::kQuitConfirm;
    MoreAppController::isShowing = true;
    BallControll::duplicate = 4;
    GameControllView::ChooseLevel(7);
    int32_t listener = 0;
    // The listener is keyed by a local's address, so the reset also keeps it from outliving this
    // test.
    GameControllEvents::evect_Star.Add(&listener, [](int32_t) {});
    platform::ResetGlobalState();
    EXPECT_TRUE(SettingPause::sound);
    EXPECT_EQ(SelectLevel::levelUnlock, 0);
    EXPECT_EQ(BackDeviceStart::status, BackDeviceStart::kMenu);
    EXPECT_FALSE(MoreAppController::isShowing);
    // The reset value here is 1, not zero, so clearing to zero would fail.
    EXPECT_EQ(BallControll::duplicate, 1);
    EXPECT_EQ(GameControllView::LevelPlaying(), 0);
    EXPECT_FALSE(GameControllEvents::evect_Star.HasListeners());
}
