/*
 * Counts a cool-down down once a second and, once it has run out, lets a tap open the reward
 * dialog; payment of that same offer starts the next countdown. Init starts the cycle and
 * registers the tick that OnDestroy removes. The state gates both paths: UpdateTimer counts only
 * in CD, and OnClick gets past its hint only outside CD.
 */
#include "reward/RedpacketMainUI_LimitTime.h"

#include <cstdio>

#include "reward/RedpacketADUI.h"
#include "reward/bridge/RedpacketConst.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "shell/services/HintManager.h"
#include "ui/OnScheduler.h"
#include "ui/Scheduler.h"

std::string RedpacketMainUI_LimitTime::TimerText(int32_t seconds) {
    char text[32];
    // Minutes are not folded into hours: 75 gives "1:15" and 3600 gives "60:00".
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void RedpacketMainUI_LimitTime::Init() {
    if (Btn_LimitTime) Btn_LimitTime->onClick.Add(this, &RedpacketMainUI_LimitTime::OnClick);
    _startTimer = false;
    StartCD();
    Scheduler::Instance().AddTimer(1, true, OnScheduler(this, &RedpacketMainUI_LimitTime::UpdateTimer));
    if (Gobj_LimitTime) Gobj_LimitTime->SetActive(true);
}

void RedpacketMainUI_LimitTime::OnDestroy() {
    Scheduler::Instance().RemoveTimer(OnScheduler(this, &RedpacketMainUI_LimitTime::UpdateTimer));
}

void RedpacketMainUI_LimitTime::StartCD() {
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    // With no bridge the cool-down is 0; the first counted tick takes it to -1, which the <= 0
    // test in UpdateTimer still catches.
    _cdFactor = bridge ? bridge->getCDRewardCD() : 0;
    _airdropState = EAirdropState::CD;
    ShowTimer();
}

void RedpacketMainUI_LimitTime::ShowTimer() {
    if (Txt_Timer) Txt_Timer->text = TimerText(_cdFactor);
}

void RedpacketMainUI_LimitTime::UpdateTimer() {
    // Init leaves _startTimer false and this class never sets it, so counting waits for outside
    // code.
    if (!_startTimer || _airdropState != EAirdropState::CD) return;
    _cdFactor -= 1;
    ShowTimer();
    if (_cdFactor <= 0) {
        if (Txt_Timer) Txt_Timer->text = kReadyText;
        _airdropState = EAirdropState::Show;
    }
}

void RedpacketMainUI_LimitTime::OnClick() {
    if (_airdropState == EAirdropState::CD) {
        HintManager::AddHint(kTooEarlyHint);
        return;
    }
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    if (!bridge) return;
    std::optional<RedPacketReward> offer =
        bridge->getRedPacketRewardConfig(Const::RedpacketConst::REWARD_ID_CD);
    if (!offer) return;
    // Stored before the dialog opens, because OnGot compares the paid configId with this copy.
    _packetReward = *offer;
    RedpacketADUI::OpenRedpacketADUI(
        offer, [self = platform::Ref<RedpacketMainUI_LimitTime>(this)](const std::string& configId) {
            if (self) self->OnGot(configId);
        });
}

void RedpacketMainUI_LimitTime::OnGot(const std::string& configId) {
    if (configId == _packetReward.configId) StartCD();
}

void RedpacketMainUI_LimitTime::DeclareRefs(platform::RefList& refs) {
    refs(Gobj_LimitTime);
    refs(Btn_LimitTime);
    refs(Txt_Timer);
}
