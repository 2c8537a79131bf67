#pragma once
// Which reward source id each kind of reward asks the service for, in one place.
// Every operation goes through RedpacketSDKManager::Instance(); without a bridge (no boot
// object) it logs once per call and answers no record, 0 or nothing.
#include <cstdint>
#include <optional>

#include "reward/bridge/RedPacketReward.h"
#include "ui/MonoSingleton.h"

class SdkParams : public MonoSingleton<SdkParams> {
public:
    static constexpr const char* kTypeName = "SdkParams";

    std::optional<RedPacketReward> GetBoxRewardCoin();
    int32_t GetBallRewardCoin();
    std::optional<RedPacketReward> GetSettlementRewardCoin();
    // The level-end offer (source 3) in the reward dialog; nothing when there is none.
    void ShowSettlementRedPacket();
    // The end-of-turn surprise (source 7) in the reward dialog; nothing when there is none.
    void GetSurprisReward();
    void ShowDailyBonusPage();
    std::optional<RedPacketReward> GetStarRewardCoin();
    // The service counts the star; what it answers is not used.
    void GetLevelStarReward(int32_t level, int32_t starnmum);
};
