/*
 * Alternates the button between Show and CD by adding up frame seconds in Tick. StartCD is the one
 * way back into the cool-down: Init, a timed-out showing and a paid claim all go through it.
 * OnClick fetches an offer and hands it to the dialog, whose callback returns to OnGot.
 */
#include "reward/RedpacketMainUI_AirdropControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "reward/RedpacketADUI.h"
#include "reward/bridge/RedpacketConst.h"
#include "reward/bridge/RedpacketSDKManager.h"

namespace {

platform::GameObject* ButtonObject(const platform::Ref<platform::Button>& button) {
    return button ? &button->gameObject() : nullptr;
}

}  // namespace

void RedpacketMainUI_AirdropControl::Init() {
    if (platform::GameObject* button = ButtonObject(Btn_Airdrop)) button->SetActive(false);
    if (Btn_Airdrop) Btn_Airdrop->onClick.Add(this, &RedpacketMainUI_AirdropControl::OnClick);
    _startTimer = false;
    StartCD();
}

// The closing clip plays only if the button is visible, so Init, which hides it first, starts
// without it. With no bridge the cool-down is 0, and the first counted Tick shows the button.
void RedpacketMainUI_AirdropControl::StartCD() {
    platform::GameObject* button = ButtonObject(Btn_Airdrop);
    if (button && button->ActiveInHierarchy() && Anim_Airdrop) Anim_Airdrop->Play("close");
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    _cdFactor = 0;
    _airdropState = EAirdropState::CD;
    _cdTime = bridge ? bridge->getAirdropRewardCD() : 0;
}

void RedpacketMainUI_AirdropControl::OnUpdate() {
    Tick(platform::Time::deltaTime);
}

void RedpacketMainUI_AirdropControl::Tick(float deltaTime) {
    if (!_startTimer) return;
    if (_airdropState == EAirdropState::Show) {
        _showFactor += deltaTime;
        if (_showFactor >= kShowSeconds) StartCD();
        return;
    }
    // Whole frames are added: with a _cdTime of 5 and 2-second frames the sums are 2, 4 and 6, so
    // the third frame shows the button.
    _cdFactor += deltaTime;
    if (_cdFactor < _cdTime) return;
    if (platform::GameObject* button = ButtonObject(Btn_Airdrop)) button->SetActive(true);
    if (Anim_Airdrop) Anim_Airdrop->Play("show");
    _airdropState = EAirdropState::Show;
    _showFactor = 0;
}

void RedpacketMainUI_AirdropControl::OnClick() {
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    if (!bridge) return;
    std::optional<RedPacketReward> offer =
        bridge->getRedPacketRewardConfig(Const::RedpacketConst::REWARD_ID_AIRDROP);
    if (!offer) return;
    // Kept so OnGot can match the payment. A tap changes no timer, so the button may time out
    // while the dialog is up.
    _packetReward = *offer;
    RedpacketADUI::OpenRedpacketADUI(
        offer, [self = platform::Ref<RedpacketMainUI_AirdropControl>(this)](const std::string& configId) {
            if (self) self->OnGot(configId);
        });
}

void RedpacketMainUI_AirdropControl::OnGot(const std::string& configId) {
    if (configId == _packetReward.configId) StartCD();
}

void RedpacketMainUI_AirdropControl::DeclareRefs(platform::RefList& refs) {
    refs(Btn_Airdrop);
    refs(Anim_Airdrop);
}
