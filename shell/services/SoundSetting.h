#pragma once
// The sound switch of the pause and settings panels (`SettingPause.sound`), read by play
// for its own effects.
#include "platform/core/GlobalState.h"

struct SettingPauseSound {
    static inline bool sound = true;
    inline static const platform::GlobalReset soundReset_{"SettingPauseSound::sound", [] { sound = true; }};
};
