// The statics that no reset used to reach are put back by the one reset, with the rest.
#include <gtest/gtest.h>

#include "ads_analytics/MoreAppController.h"
#include "platform/core/GlobalState.h"
#include "playfield/BallControll.h"
#include "playfield/GameControll.h"
#include "shell/BackDeviceStart.h"
#include "shell/SelectLevel.h"
#include "shell/SettingPause.h"

TEST(GlobalState, TheOneResetPutsBackEveryStaticOfTheGame) {
    SettingPause::sound = false;
    SelectLevel::levelUnlock = 40;
    BackDeviceStart::status = BackDeviceStart::kQuitConfirm;
    MoreAppController::isShowing = true;
    BallControll::duplicate = 4;
    GameControll::levelPlaying = 7;
    GameControll::keysDim = {1, 2};
    GameControll::evect_Star.Add(&GameControll::levelPlaying, [](int32_t) {});
    platform::ResetGlobalState();
    EXPECT_TRUE(SettingPause::sound);
    EXPECT_EQ(SelectLevel::levelUnlock, 0);
    EXPECT_EQ(BackDeviceStart::status, BackDeviceStart::kMenu);
    EXPECT_FALSE(MoreAppController::isShowing);
    EXPECT_EQ(BallControll::duplicate, 1);
    EXPECT_EQ(GameControll::levelPlaying, 0);
    EXPECT_TRUE(GameControll::keysDim.empty());
    EXPECT_FALSE(GameControll::evect_Star.HasListeners());
}
