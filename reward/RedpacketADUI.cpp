#include "reward/RedpacketADUI.h"

#include <cstdio>

#include "ads_analytics/GameAnalyticMgr.h"
#include "platform/core/GlobalState.h"
#include "reward/ERedpacketADUIType.h"
#include "reward/RedpacketSDKManager.h"
#include "reward/TQSdkCallback.h"
#include "ui/CommonFunction.h"
#include "ui/UIManager.h"

RedPacketReward RedpacketADUI::_redPacketReward;
RedpacketADUI::CancelCallback RedpacketADUI::_onUserCancel;
RedpacketADUI::GotCallback RedpacketADUI::_onRedPacketGot;
static const platform::GlobalReset kOfferReset{
    "RedpacketADUI::_redPacketReward, _onUserCancel, _onRedPacketGot", &RedpacketADUI::ResetStatics};

namespace {

RedpacketSDKManager* Bridge() {
    return RedpacketSDKManager::Instance();
}

void Show(const platform::Ref<platform::CanvasGroup>& group, bool show) {
    CommonFunction::SetCanvasGroupEnable(group.Get(), show);
}

}  // namespace

std::string MultiplierLabel(double doublevalue) {
    char number[32];
    std::snprintf(number, sizeof number, "%.15g", doublevalue);
    return std::string(number) + "倍领取";
}

void RedpacketADUI::OpenRedpacketADUI(const std::optional<RedPacketReward>& rewardData,
                                      GotCallback onRedPacketGot, CancelCallback onUserCancel) {
    if (!rewardData) return;
    _redPacketReward = *rewardData;
    _onRedPacketGot = std::move(onRedPacketGot);
    _onUserCancel = std::move(onUserCancel);
    if (UIManager* panels = UIManager::Instance()) panels->Open(NAME);
}

void RedpacketADUI::ResetStatics() {
    _redPacketReward = {};
    _onUserCancel = nullptr;
    _onRedPacketGot = nullptr;
}

void RedpacketADUI::Init() {
    UIBase::Init();
    if (Btn_Close) Btn_Close->onClick.Add(this, &RedpacketADUI::OnCloseClick);
    if (Btn_NormalGet) Btn_NormalGet->onClick.Add(this, &RedpacketADUI::OnNormalGet);
    if (Btn_NormalGet2) Btn_NormalGet2->onClick.Add(this, &RedpacketADUI::OnNormalGet);
    if (Btn_VideoGet) Btn_VideoGet->onClick.Add(this, &RedpacketADUI::OnVideoGet);
    if (Btn_MultiVideoGet) Btn_MultiVideoGet->onClick.Add(this, &RedpacketADUI::OnVideoGet);
}

void RedpacketADUI::Open() {
    UIBase::Open();
    const RedPacketReward& offer = _redPacketReward;
    GameAnalyticMgr::PopOpen(std::to_string(offer.sourceId));
    if (RedpacketSDKManager* bridge = Bridge()) bridge->onRedPacketOpen(offer.configId);
    if (Txt_Multi) Txt_Multi->text = MultiplierLabel(offer.doublevalue);

    Show(Grp_Both, false);
    Show(Grp_Video, false);
    Show(Grp_Normal, false);
    const auto amount = [this](int value) {
        if (Txt_Num) Txt_Num->text = std::to_string(value);
    };
    switch (static_cast<ERedpacketADUIType>(offer.type)) {
        case ERedpacketADUIType::Video:
            amount(offer.videovalue);
            Show(Grp_Video, true);
            break;
        case ERedpacketADUIType::NoVideo:
            amount(offer.value);
            Show(Grp_Normal, true);
            break;
        case ERedpacketADUIType::Both:
            amount(offer.value);
            Show(Grp_Both, true);
            break;
    }
    // Removed first: opening again on a new offer must not subscribe twice.
    TQSdkCallback::OnRedPacketGot.Remove(this, &RedpacketADUI::OnRedPacketGot);
    TQSdkCallback::OnRedPacketGot.Add(this, &RedpacketADUI::OnRedPacketGot);
}

void RedpacketADUI::Close() {
    UIBase::Close();
    TQSdkCallback::OnRedPacketGot.Remove(this, &RedpacketADUI::OnRedPacketGot);
    if (RedpacketSDKManager* bridge = Bridge()) bridge->onRedPacketClosed(_redPacketReward.configId);
    GameAnalyticMgr::PopClose(std::to_string(_redPacketReward.sourceId));
}

void RedpacketADUI::DeclareRefs(platform::RefList& refs) {
    refs(Txt_Num);
    refs(Txt_Multi);
    refs(Grp_Both);
    refs(Grp_Video);
    refs(Grp_Normal);
    refs(Btn_MultiVideoGet);
    refs(Btn_VideoGet);
    refs(Btn_NormalGet);
    refs(Btn_NormalGet2);
    refs(Btn_Close);
}

void RedpacketADUI::OnRedPacketGot(const std::string& configid) {
    // The payment of some other offer (an earlier dialog's video that finished late) is
    // shown to the callback, which ignores it, but does not use the callback up: the
    // confirmation of this dialog's own offer may still come, and must reach it.
    if (configid != _redPacketReward.configId) {
        // A copy: the callback may replace itself while it runs.
        const GotCallback got = _onRedPacketGot;
        if (got) got(configid);
        return;
    }
    // Taken out first: the callback may open the dialog again with a callback of its own.
    GotCallback got = std::move(_onRedPacketGot);
    _onRedPacketGot = nullptr;
    if (got) got(configid);
    // Unless the callback has put another offer up meanwhile.
    if (configid == _redPacketReward.configId) {
        if (UIManager* panels = UIManager::Instance()) panels->Close(NAME);
    }
}

void RedpacketADUI::OnCloseClick() {
    if (UIManager* panels = UIManager::Instance()) panels->Close(NAME);
    CancelCallback cancel = std::move(_onUserCancel);
    _onUserCancel = nullptr;
    if (cancel) cancel();
}

void RedpacketADUI::OnVideoGet() {
    if (RedpacketSDKManager* bridge = Bridge()) bridge->getRedPacketReward(_redPacketReward.configId, true);
}

void RedpacketADUI::OnNormalGet() {
    if (RedpacketSDKManager* bridge = Bridge()) bridge->getRedPacketReward(_redPacketReward.configId, false);
}
