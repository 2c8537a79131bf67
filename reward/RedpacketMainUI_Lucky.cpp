/*
 * Asks the service for a new offer on each tap and hands the answer straight to the reward dialog;
 * without a bridge a tap does nothing.
 */
#include "reward/RedpacketMainUI_Lucky.h"

#include "reward/RedpacketADUI.h"
#include "reward/bridge/RedpacketConst.h"
#include "reward/bridge/RedpacketSDKManager.h"

void RedpacketMainUI_Lucky::Init() {
    if (Btn_Item) Btn_Item->onClick.Add(this, &RedpacketMainUI_Lucky::OnClick);
}

void RedpacketMainUI_Lucky::OnClick() {
    if (RedpacketSDKManager* bridge = RedpacketSDKManager::Instance())
        RedpacketADUI::OpenRedpacketADUI(
            bridge->getRedPacketRewardConfig(Const::RedpacketConst::REWARD_ID_LUCKY));
}
