#pragma once
// Reward source ids: the service keys its reward configurations by them. There is no 9.
#include <cstdint>

namespace Const {

struct RedpacketConst {
    static constexpr int32_t REWARD_ID_BALL = 1;  // no caller: the ball reward is getBallHitReward
    static constexpr int32_t REWARD_ID_BOX = 2;
    static constexpr int32_t REWARD_ID_LEVEL = 3;
    static constexpr int32_t REWARD_ID_AIRDROP = 4;
    static constexpr int32_t REWARD_ID_CD = 5;
    static constexpr int32_t REWARD_ID_FLOAT = 6;
    static constexpr int32_t REWARD_ID_SURPRIS = 7;
    static constexpr int32_t REWARD_ID_LUCKY = 8;
    static constexpr int32_t REWARD_ID_STAR = 10;
};

}  // namespace Const
