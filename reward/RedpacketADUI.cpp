#include "reward/RedpacketADUI.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "ads_analytics/GameAnalyticMgr.h"
#include "platform/core/GlobalState.h"
#include "reward/ERedpacketADUIType.h"
#include "reward/TQSdkCallback.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "ui/CommonFunction.h"
#include "ui/UIManager.h"

RedPacketReward RedpacketADUI::_redPacketReward;
RedpacketADUI::CancelCallback RedpacketADUI::_onUserCancel;
RedpacketADUI::GotCallback RedpacketADUI::_onRedPacketGot;
bool RedpacketADUI::_claimedShown = false;
std::map<std::string, RedpacketADUI::GotCallback> RedpacketADUI::_claims;
std::deque<RedpacketADUI::HeldOffer> RedpacketADUI::_held;
static const platform::GlobalReset kOfferReset{
    "RedpacketADUI::_redPacketReward, _onUserCancel, _onRedPacketGot, _claimedShown, _claims, _held",
    &RedpacketADUI::ResetStatics};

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
    // Fifteen significant digits drop trailing zeros and hide binary rounding: 0.1 prints as 0.1.
    // The longest result, with sign, point and exponent, fits in the 32 bytes.
    std::snprintf(number, sizeof number, "%.15g", doublevalue);
    return std::string(number) + "倍领取";
}

void RedpacketADUI::OpenRedpacketADUI(const std::optional<RedPacketReward>& rewardData,
                                      GotCallback onRedPacketGot, CancelCallback onUserCancel) {
    if (!rewardData) return;
    if (_claimedShown) {
        _held.push_back({*rewardData, std::move(onRedPacketGot), std::move(onUserCancel)});
        return;
    }
    _redPacketReward = *rewardData;
    _onRedPacketGot = std::move(onRedPacketGot);
    _onUserCancel = std::move(onUserCancel);
    if (UIManager* panels = UIManager::Instance()) panels->Open(NAME);
}

void RedpacketADUI::ResetStatics() {
    _redPacketReward = {};
    _onUserCancel = nullptr;
    _onRedPacketGot = nullptr;
    _claimedShown = false;
    _claims.clear();
    _held.clear();
}

void RedpacketADUI::OpenNextHeld() {
    if (_claimedShown || _held.empty()) return;
    HeldOffer next = std::move(_held.front());
    _held.pop_front();
    OpenRedpacketADUI(next.offer, std::move(next.onGot), std::move(next.onCancel));
}

void RedpacketADUI::Init() {
    UIBase::Init();
    if (Btn_Close) Btn_Close->onClick.Add(this, &RedpacketADUI::OnCloseClick);
    if (Btn_NormalGet) Btn_NormalGet->onClick.Add(this, &RedpacketADUI::OnNormalGet);
    if (Btn_NormalGet2) Btn_NormalGet2->onClick.Add(this, &RedpacketADUI::OnNormalGet);
    if (Btn_VideoGet) Btn_VideoGet->onClick.Add(this, &RedpacketADUI::OnVideoGet);
    if (Btn_MultiVideoGet) Btn_MultiVideoGet->onClick.Add(this, &RedpacketADUI::OnVideoGet);
    // For the dialog's whole life, open or not: a claim's payment may come after it closed.
    TQSdkCallback::OnRedPacketGot.Remove(this, &RedpacketADUI::OnRedPacketGot);
    TQSdkCallback::OnRedPacketGot.Add(this, &RedpacketADUI::OnRedPacketGot);
    TQSdkCallback::OnToast.Remove(this, &RedpacketADUI::OnToast);
    TQSdkCallback::OnToast.Add(this, &RedpacketADUI::OnToast);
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
    _claimedShown = false;
}

void RedpacketADUI::Close() {
    UIBase::Close();
    // The claim, if any, keeps its callback in _claims; the hold ends with the dialog.
    _claimedShown = false;
    if (RedpacketSDKManager* bridge = Bridge()) bridge->onRedPacketClosed(_redPacketReward.configId);
    GameAnalyticMgr::PopClose(std::to_string(_redPacketReward.sourceId));
    OpenNextHeld();
}

void RedpacketADUI::OnToast(const std::string& msg) {
    // The service's own words for an offer that is over; the hint itself is already up.
    static const char* const kOver[] = {"红包已过期", "该红包已经领取过了", "红包不存在"};
    if (!_claimedShown || !gameObject().ActiveSelf()) return;
    if (std::find(std::begin(kOver), std::end(kOver), msg) == std::end(kOver)) return;
    const std::string gone = _redPacketReward.configId;
    _claims.erase(gone);
    OnCloseClick();
    OnOfferGone.Raise(gone);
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
    // A claim's payment reaches the widget that claimed it, whatever the dialog shows now.
    if (auto claim = _claims.find(configid); claim != _claims.end()) {
        GotCallback claimed = std::move(claim->second);
        _claims.erase(claim);
        const bool shown = configid == _redPacketReward.configId && gameObject().ActiveSelf();
        if (shown) _onRedPacketGot = nullptr;
        if (claimed) claimed(configid);
        if (shown && configid == _redPacketReward.configId) {
            if (UIManager* panels = UIManager::Instance()) panels->Close(NAME);
        }
        return;
    }
    if (!gameObject().ActiveSelf()) return;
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
    // Taken first: closing shows the next held offer, with callbacks of its own.
    CancelCallback cancel = std::move(_onUserCancel);
    _onUserCancel = nullptr;
    if (UIManager* panels = UIManager::Instance()) panels->Close(NAME);
    if (cancel) cancel();
}

void RedpacketADUI::Claim(bool withVideo) {
    // From now on the claim owns the callback: its payment reaches it even if another
    // dialog is up by then.
    if (!_claims.contains(_redPacketReward.configId)) _claims[_redPacketReward.configId] = _onRedPacketGot;
    _claimedShown = true;
    if (RedpacketSDKManager* bridge = Bridge())
        bridge->getRedPacketReward(_redPacketReward.configId, withVideo);
}

void RedpacketADUI::OnVideoGet() {
    Claim(true);
}

void RedpacketADUI::OnNormalGet() {
    Claim(false);
}
