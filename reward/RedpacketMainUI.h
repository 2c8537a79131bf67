#pragma once
// The reward HUD: always up from boot on. The bean balance (counting up when beans
// arrive), the withdrawal button with its red dot, the task and ranking buttons (only
// when the service has them), the timed widgets (air-drop, limited-time button, bubbles,
// daily bonus), the lucky button, and the ball reward icons. The widgets decide when an
// offer may be asked for; every claim goes through the reward dialog.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/foundation/Math.h"
#include "platform/tween/TweenHandle.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "reward/BallRedPacket.h"
#include "reward/CoinFlight.h"
#include "reward/RedpacketMainUI_AirdropControl.h"
#include "reward/RedpacketMainUI_DailyBonus.h"
#include "reward/RedpacketMainUI_LimitTime.h"
#include "reward/RedpacketMainUI_Three.h"
#include "ui/UIBase.h"

class RedpacketMainUI : public UIBaseOf<RedpacketMainUI> {
public:
    static constexpr const char* NAME = "RedpacketMainUI";
    // Seconds the balance takes to count up to beans that arrived.
    static constexpr float kCountSeconds = 0.5f;

    void Init() override;
    void Open() override;
    void Close() override;
    void OnDestroy() override;
    void DeclareRefs(platform::RefList& refs) override;

    void CheckHideTask();
    // The balance changed: counts up to a higher one, shows a lower one at once; nothing
    // while FlyPrepare holds it back for the fly effect.
    //
    // A claim just paid (the receiver's OnRedPacketGot) sends its beans as coins: the next
    // rise of the balance flies CoinFlight's coins from the screen's middle, where the
    // reward dialog stood, and the balance counts up as they land.
    void UpdateBeans(int32_t count);
    void CoinsComing(const std::string& configId);
    void UpdateRedPoint(bool state);
    void BallCollision(platform::Vec3 pos);
    static void FlyRedpacket();
    void PlayFlyRedpacket();
    void BeansTweenTo(int32_t fromNumber, int32_t tonumber, float duration, float delay);
    // Opens the limited-time event view; no button leads here yet.
    void Redpacket2Yuan();

    void BtnEvnt_Withdrawal();
    void BtnEvnt_Task();
    void BtnEvnt_Rank();

    // Back to no fly effect (scene starts and tests).
    static void ResetStatics();

    platform::Ref<RedpacketMainUI_AirdropControl> AirdropControl;
    platform::Ref<RedpacketMainUI_LimitTime> LimitTime;
    platform::Ref<RedpacketMainUI_DailyBonus> DailyBonus;
    platform::Ref<RedpacketMainUI_Three> BubbleThree;
    platform::Ref<platform::GameObject> ObjRedPoint;
    platform::Ref<platform::Text> TextBeans;
    platform::Ref<platform::Button> BtnRedpacketWithdrawal;
    platform::Ref<platform::Button> BtnTask;
    platform::Ref<platform::Button> BtnRank;
    platform::Ref<platform::RectTransform> Fly_Redpacket;
    platform::Ref<platform::RectTransform> Fly_From;
    platform::Ref<platform::RectTransform> Fly_To;
    float Fly_Time = 0.5f;
    static std::function<void()> FlyAction;
    static bool FlyPrepare;
    int32_t curBeans = 0;
    platform::TweenHandle _tweener;
    int32_t _toNumber = 0;
    platform::Ref<BallRedPacket> mBallRedPacket;
    platform::Ref<CoinFlight> coinFlight;

private:
    void ShowNumber(int32_t number);
    int32_t ShownNumber() const;
    platform::TweenHandle flyMove_;
    platform::TweenHandle flyScale_;
    bool coinsDue_ = false;  // a claim was paid; its beans are on their way
};
