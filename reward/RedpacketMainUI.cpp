/*
 * Runs the HUD's bean label and passes button taps, ball hits and red-dot changes on to the
 * panels, the service and the widgets. Init wires the buttons and widgets; Open then subscribes to
 * balance, payment and ball events and starts the widgets' timers, and Close unsubscribes. A
 * payment only sets coinsDue_; the next balance change let through picks between flying coins, a
 * counting tween and a plain write. Counts start from the label's own text, so whatever writes the
 * label also decides where the next count begins.
 */
#include "reward/RedpacketMainUI.h"

#include <charconv>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/foundation/Log.h"
#include "platform/tween/Tweens.h"
#include "playfield/shared/GameControllEvents.h"
#include "reward/RedpacketLimitedTimeUI.h"
#include "reward/TQSdkCallback.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "shell/services/PlayerData.h"
#include "ui/UIManager.h"

std::function<void()> RedpacketMainUI::FlyAction;
bool RedpacketMainUI::FlyPrepare = false;
static const platform::GlobalReset kFlyReset{"RedpacketMainUI::FlyAction, FlyPrepare",
                                             &RedpacketMainUI::ResetStatics};

namespace {

constexpr const char* kWithdrawalPanel = "RedpacketWithdrawalUI";

// Switches the button's parent, so whatever else sits under that parent goes with it; a button
// with no parent is switched itself.
void ShowParentOf(const platform::Ref<platform::Button>& button, bool show) {
    if (!button) return;
    platform::GameObject& object = button->gameObject();
    (object.Parent() ? *object.Parent() : object).SetActive(show);
}

}  // namespace

void RedpacketMainUI::ResetStatics() {
    FlyAction = nullptr;
    FlyPrepare = false;
}

void RedpacketMainUI::Init() {
    UIBase::Init();
    if (BtnRedpacketWithdrawal)
        BtnRedpacketWithdrawal->onClick.Add(this, &RedpacketMainUI::BtnEvnt_Withdrawal);
    if (BtnTask) BtnTask->onClick.Add(this, &RedpacketMainUI::BtnEvnt_Task);
    if (BtnRank) BtnRank->onClick.Add(this, &RedpacketMainUI::BtnEvnt_Rank);
    if (AirdropControl) AirdropControl->Init();
    CheckHideTask();
    if (LimitTime) LimitTime->Init();
    if (DailyBonus) DailyBonus->Init();
    if (BubbleThree) BubbleThree->Init();
    FlyPrepare = false;
    // The static action holds a Ref rather than a bare pointer and tests it on each call, so a
    // call after this HUD is gone does nothing.
    FlyAction = [self = platform::Ref<RedpacketMainUI>(this)] {
        if (self) self->PlayFlyRedpacket();
    };
    GameControllEvents::evect_BallCollision.Remove(this, &RedpacketMainUI::BallCollision);
    GameControllEvents::evect_BallCollision.Add(this, &RedpacketMainUI::BallCollision);
}

void RedpacketMainUI::Open() {
    UIBase::Open();
    // Again on every open, not only at Init: a HUD closed and opened again must still
    // hear the ball hits (Close stops listening).
    GameControllEvents::evect_BallCollision.Remove(this, &RedpacketMainUI::BallCollision);
    GameControllEvents::evect_BallCollision.Add(this, &RedpacketMainUI::BallCollision);
    PlayerData& player = PlayerData::Instance();
    player.OnBeansChange.Remove(this, &RedpacketMainUI::UpdateBeans);
    player.OnBeansChange.Add(this, &RedpacketMainUI::UpdateBeans);
    TQSdkCallback::OnRedPacketGot.Remove(this, &RedpacketMainUI::CoinsComing);
    TQSdkCallback::OnRedPacketGot.Add(this, &RedpacketMainUI::CoinsComing);
    // Drops a mark left from before the HUD closed, so an unrelated later rise is not flown as
    // coins.
    coinsDue_ = false;
    player.OnRedpackedPointChange.Remove(this, &RedpacketMainUI::UpdateRedPoint);
    player.OnRedpackedPointChange.Add(this, &RedpacketMainUI::UpdateRedPoint);
    if (AirdropControl) AirdropControl->_startTimer = true;
    if (LimitTime) LimitTime->_startTimer = true;
    if (BubbleThree) BubbleThree->_startTimer = true;
    if (DailyBonus) DailyBonus->ShowItem(DailyBonus->_hasCompletedGuide);
    // Shown as it is, without counting: the HUD has just come up.
    _tweener.Kill();
    curBeans = player.Beans();
    ShowNumber(curBeans);
    UpdateRedPoint(player.RedpackedPointState());
}

void RedpacketMainUI::Close() {
    UIBase::Close();
    GameControllEvents::evect_BallCollision.Remove(this, &RedpacketMainUI::BallCollision);
    PlayerData::Instance().OnBeansChange.Remove(this, &RedpacketMainUI::UpdateBeans);
    PlayerData::Instance().OnRedpackedPointChange.Remove(this, &RedpacketMainUI::UpdateRedPoint);
    TQSdkCallback::OnRedPacketGot.Remove(this, &RedpacketMainUI::CoinsComing);
    if (coinFlight) coinFlight->Finish();
    if (AirdropControl) AirdropControl->_startTimer = false;
    if (LimitTime) LimitTime->_startTimer = false;
}

// These tweens' callbacks hold a bare this, so they must be stopped before the object goes.
void RedpacketMainUI::OnDestroy() {
    _tweener.Kill();
    flyMove_.Kill();
    flyScale_.Kill();
}

void RedpacketMainUI::DeclareRefs(platform::RefList& refs) {
    refs(AirdropControl);
    refs(LimitTime);
    refs(DailyBonus);
    refs(BubbleThree);
    refs(ObjRedPoint);
    refs(TextBeans);
    refs(coinFlight);
    refs(BtnRedpacketWithdrawal);
    refs(BtnTask);
    refs(BtnRank);
    refs(Fly_Redpacket);
    refs(Fly_From);
    refs(Fly_To);
    refs(mBallRedPacket);
}

// Without a service bridge both entries are hidden. Init asks once and Open does not ask again, so
// a later change in the service needs another call to show.
void RedpacketMainUI::CheckHideTask() {
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    ShowParentOf(BtnTask, bridge && bridge->IsTaskOpen());
    ShowParentOf(BtnRank, bridge && bridge->IsRankingOpen());
}

void RedpacketMainUI::CoinsComing(const std::string&) {
    coinsDue_ = true;
}

void RedpacketMainUI::UpdateBeans(int32_t count) {
    // Returns before curBeans and coinsDue_ are touched: the mark survives for the next change let
    // through, and PlayFlyRedpacket reads the balance afresh.
    if (FlyPrepare) return;
    curBeans = count;
    const bool coins = coinsDue_;
    coinsDue_ = false;
    // Compared with the label, not curBeans, which already equals count here. If the label shows
    // 100 in the middle of a count and 130 arrives, counting goes on from 100. Without TextBeans,
    // ShownNumber returns curBeans, so nothing passes for a rise.
    if (coins && coinFlight && count > ShownNumber()) {
        _tweener.Kill();
        auto* rect = gameObject().GetComponent<platform::RectTransform>();
        coinFlight->Play(rect ? rect->CanvasPosition() : platform::Vec2{}, ShownNumber(), count);
        return;
    }
    if (coinFlight) coinFlight->Finish();
    if (count > ShownNumber()) {
        BeansTweenTo(0, count, kCountSeconds, 0);
    } else {
        _tweener.Kill();
        ShowNumber(count);
    }
}

void RedpacketMainUI::UpdateRedPoint(bool state) {
    if (ObjRedPoint) ObjRedPoint->SetActive(state);
}

void RedpacketMainUI::BallCollision(platform::Vec3 pos) {
    if (mBallRedPacket) mBallRedPacket->BallCollision(pos);
}

void RedpacketMainUI::FlyRedpacket() {
    if (FlyAction) FlyAction();
}

// With the default Fly_Time of 0.5 the packet moves for 0.5 seconds and shrinks for 0.2, then the
// count starts at 0.7 and ends at 1.2. If one of the three fly references is missing, the count
// still runs after the same delay.
void RedpacketMainUI::PlayFlyRedpacket() {
    if (Fly_Redpacket && Fly_From && Fly_To) {
        platform::RectTransform* packet = Fly_Redpacket.Get();
        packet->SetCanvasPosition(Fly_From->CanvasPosition());
        packet->gameObject().transform().SetLocalScale({1, 1, 1});
        flyMove_.Kill();
        flyScale_.Kill();
        flyMove_ = platform::Tweens().To(Fly_From->CanvasPosition(), Fly_To->CanvasPosition(), Fly_Time,
                                         [this](platform::Vec2 p) { Fly_Redpacket->SetCanvasPosition(p); });
        // InBack pulls back first, so the packet swells slightly above full size before it shrinks
        // to nothing.
        flyScale_ = platform::Tweens()
                        .To(1.0f, 0.0f, 0.2f,
                            [this](float s) {
                                Fly_Redpacket->gameObject().transform().SetLocalScale({s, s, 1});
                            })
                        .SetDelay(Fly_Time)
                        .SetEase(platform::Ease::InBack);
    }
    BeansTweenTo(curBeans, PlayerData::Instance().Beans(), 0.5f, Fly_Time + 0.2f);
    FlyPrepare = false;
}

// Counts from the number on the label; the first argument is ignored, so UpdateBeans can pass 0
// without the count restarting at zero. Killing _tweener drops the previous count wherever it
// stood.
void RedpacketMainUI::BeansTweenTo(int32_t /*fromNumber*/, int32_t tonumber, float duration, float delay) {
    const int32_t start = ShownNumber();
    ShowNumber(start);
    _toNumber = tonumber;
    _tweener.Kill();
    _tweener = platform::Tweens()
                   .To(static_cast<int>(start), static_cast<int>(_toNumber), duration,
                       [this](int value) { ShowNumber(value); })
                   .SetDelay(delay)
                   .OnComplete([this] {
                       // The balance may have moved on during the delay and the count, so the end
                       // shows the current one rather than tonumber.
                       curBeans = PlayerData::Instance().Beans();
                       ShowNumber(curBeans);
                   });
}

void RedpacketMainUI::Redpacket2Yuan() {
    if (UIManager* panels = UIManager::Instance()) panels->Open(RedpacketLimitedTimeUI::NAME);
}

void RedpacketMainUI::BtnEvnt_Withdrawal() {
    if (UIManager* panels = UIManager::Instance()) panels->Open(kWithdrawalPanel);
}

void RedpacketMainUI::BtnEvnt_Task() {
    if (RedpacketSDKManager* bridge = RedpacketSDKManager::Instance()) bridge->OpenTaskRedPackage();
}

void RedpacketMainUI::BtnEvnt_Rank() {
    if (RedpacketSDKManager* bridge = RedpacketSDKManager::Instance()) bridge->OpenRanking();
}

void RedpacketMainUI::ShowNumber(int32_t number) {
    if (!TextBeans) return;
    // Written in place: counting up allocates nothing.
    char digits[16];
    // The longest int32_t, -2147483648, takes 11 characters plus the terminator, so 16 are enough;
    // a failed conversion returns a negative number and leaves the label empty.
    const int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(number));
    TextBeans->text.assign(digits, n > 0 ? static_cast<size_t>(n) : 0);
}

// Accepts the text only if all of it is one int32_t: "120" gives 120, while "12a", an empty label
// or a number out of range logs an error and falls back to curBeans.
int32_t RedpacketMainUI::ShownNumber() const {
    if (!TextBeans) return curBeans;
    const std::string& text = TextBeans->text;
    int32_t number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size()) {
        // The label always holds the balance as a plain number; anything else is a set-up fault.
        platform::Log::Error("RedpacketMainUI: the balance label holds \"" + text + "\", not a number");
        return curBeans;
    }
    return number;
}
