#pragma once
// What is on screen in the play scene, for the back key (`BackDeviceGame.status`). Whoever
// opens or closes a screen of play sets it; the back key acts by it. Kept apart from the
// back key's behaviour so that play can set it without knowing the shell's screens.
#include "platform/core/GlobalState.h"

struct BackDeviceGameStatus {
    enum Status : int {
        kPlaying = 0,
        kMoreApp = 1,
        kPause = 2,
        kLevelEnd = 3,
        kRevive = 4,
        kRetryConfirm = 5,
        kMenuConfirm = 6,
        kHelp = 7,
        kLevelEndOpening = 10,
    };
    inline static int status = kPlaying;
    inline static const platform::GlobalReset statusReset_{"BackDeviceGameStatus::status",
                                                           [] { status = kPlaying; }};
};
