#pragma once
// The air-drop button: comes up when its cool-down (the service's, asked anew each time)
// has passed, stays kShowSeconds, then leaves and cools down again. A claim opens the
// reward dialog on offer 4; its payment starts the next cool-down at once. Counted per
// frame, and only while the HUD is open (_startTimer).
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/graphics/Animator.h"
#include "platform/widgets/Button.h"
#include "reward/RedpacketMainUIStates.h"
#include "reward/bridge/RedPacketReward.h"

class RedpacketMainUI_AirdropControl : public platform::BehaviourOf<RedpacketMainUI_AirdropControl> {
public:
    static constexpr float kShowSeconds = 20;

    void Init();
    void StartCD();
    void OnUpdate() override;
    void DeclareRefs(platform::RefList& refs) override;

    // One frame of the timing rule, with that frame's seconds (OnUpdate passes the frame time).
    void Tick(float deltaTime);
    void OnClick();
    void OnGot(const std::string& configId);

    platform::Ref<platform::Button> Btn_Airdrop;
    platform::Ref<platform::Animator> Anim_Airdrop;
    EAirdropState _airdropState = EAirdropState::CD;
    float _cdTime = 0;
    bool _startTimer = false;
    float _cdFactor = 0;
    float _showFactor = 0;
    RedPacketReward _packetReward;
};
