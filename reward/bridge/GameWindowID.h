#pragma once
// Game windows reported to the service as they are shown and hidden
// (onGameWindowShow / onGameWindowClose, always with mode 0).
#include <cstdint>

struct GameWindowID {
    static constexpr int32_t LevelEnd = 101;
    static constexpr int32_t LevelSelect = 102;
    static constexpr int32_t Settings = 103;
    static constexpr int32_t Withdrawal = 202;  // no screen reports it
};
