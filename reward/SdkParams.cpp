/*
 * Turns each kind of reward request into a call on the reward service bridge with the matching
 * source id. The queries for a box, a settlement or a star all go through Offer, which gets the
 * bridge from Bridge, and the two that open the dialog pass their offer straight on to it. No
 * state is kept here.
 */
#include "reward/SdkParams.h"

#include <string>

#include "platform/foundation/Log.h"
#include "reward/RedpacketADUI.h"
#include "reward/bridge/RedpacketConst.h"
#include "reward/bridge/RedpacketSDKManager.h"

namespace {

RedpacketSDKManager* Bridge(const char* operation) {
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    if (!bridge)
        platform::Log::Error(std::string("SdkParams.") + operation +
                             ": no reward service bridge (no \"Bootrap\")");
    return bridge;
}

// An empty result has two causes, no bridge or no offer for this source, and callers cannot tell
// them apart; only the first is logged here.
std::optional<RedPacketReward> Offer(const char* operation, int32_t sourceId) {
    RedpacketSDKManager* bridge = Bridge(operation);
    return bridge ? bridge->getRedPacketRewardConfig(sourceId) : std::nullopt;
}

}  // namespace

std::optional<RedPacketReward> SdkParams::GetBoxRewardCoin() {
    return Offer("GetBoxRewardCoin", Const::RedpacketConst::REWARD_ID_BOX);
}

int32_t SdkParams::GetBallRewardCoin() {
    RedpacketSDKManager* bridge = Bridge("GetBallRewardCoin");
    return bridge ? bridge->getBallHitReward() : 0;
}

std::optional<RedPacketReward> SdkParams::GetSettlementRewardCoin() {
    return Offer("GetSettlementRewardCoin", Const::RedpacketConst::REWARD_ID_LEVEL);
}

void SdkParams::ShowSettlementRedPacket() {
    // The optional is handed over unchecked, so an empty offer also reaches the dialog's opener.
    RedpacketADUI::OpenRedpacketADUI(GetSettlementRewardCoin());
}

void SdkParams::GetSurprisReward() {
    RedpacketADUI::OpenRedpacketADUI(Offer("GetSurprisReward", Const::RedpacketConst::REWARD_ID_SURPRIS));
}

void SdkParams::ShowDailyBonusPage() {
    if (RedpacketSDKManager* bridge = Bridge("ShowDailyBonusPage"))
        bridge->startLocalPage(RedpacketSDKManager::kDailyBonusPage);
}

std::optional<RedPacketReward> SdkParams::GetStarRewardCoin() {
    return Offer("GetStarRewardCoin", Const::RedpacketConst::REWARD_ID_STAR);
}

void SdkParams::GetLevelStarReward(int32_t level, int32_t starnmum) {
    if (RedpacketSDKManager* bridge = Bridge("GetLevelStarReward"))
        bridge->getLevelStarReward(level, starnmum);
}
