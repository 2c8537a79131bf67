#pragma once
// The limited-time button: counts the service's cool-down down once a second, as
// "1:15", "1:14", …, then shows "待领取" and may be claimed (offer 5). A tap while it
// counts only says "还未到时间". The payment of its own offer starts the next countdown.
// Counts only while the HUD is open.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "reward/RedpacketMainUIStates.h"
#include "reward/bridge/RedPacketReward.h"

class RedpacketMainUI_LimitTime : public platform::BehaviourOf<RedpacketMainUI_LimitTime> {
public:
    static constexpr const char* kReadyText = "待领取";
    static constexpr const char* kTooEarlyHint = "还未到时间";

    void Init();
    void StartCD();
    // Once a second, from the shared scheduler.
    void UpdateTimer();
    void OnClick();
    void OnGot(const std::string& configId);
    void OnDestroy() override;
    void DeclareRefs(platform::RefList& refs) override;

    // "{minutes}:{seconds, two digits}".
    static std::string TimerText(int32_t seconds);

    platform::Ref<platform::GameObject> Gobj_LimitTime;
    platform::Ref<platform::Button> Btn_LimitTime;
    platform::Ref<platform::Text> Txt_Timer;
    EAirdropState _airdropState = EAirdropState::CD;
    bool _startTimer = false;
    int32_t _cdFactor = 0;
    RedPacketReward _packetReward;

private:
    void ShowTimer();
};
