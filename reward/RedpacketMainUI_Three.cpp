/*
 * Fills a row of bubble slots one at a time, with a cool-down before each. UpdateTimer drives the
 * cycle from the shared scheduler, and _cdState decides whether a tick counts, asks for an offer
 * or looks for a free slot. Init must run first, as it closes the slots and registers the tick;
 * OnDestroy takes the timers back.
 */
#include "reward/RedpacketMainUI_Three.h"

#include "reward/bridge/RedpacketConst.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "ui/OnScheduler.h"
#include "ui/Scheduler.h"

void RedpacketMainUI_Three::Init() {
    for (auto& slot : BubbleItems)
        if (slot) slot->Close();
    _startTimer = false;
    StartCD();
    Scheduler::Instance().AddTimer(1, true, OnScheduler(this, &RedpacketMainUI_Three::UpdateTimer));
}

void RedpacketMainUI_Three::OnDestroy() {
    Scheduler::Instance().RemoveTimer(OnScheduler(this, &RedpacketMainUI_Three::UpdateTimer));
    // The one-shot from ShowBubble may still be pending when the widget goes within 0.8 seconds of
    // a new bubble.
    Scheduler::Instance().RemoveTimer(OnScheduler(this, &RedpacketMainUI_Three::SettleIcons));
}

void RedpacketMainUI_Three::StartCD() {
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    _cdTime = bridge ? bridge->getAirFloatRewardCD() : 0;
    _cdFactor = 0;
    _cdState = ECDState::CD;
}

void RedpacketMainUI_Three::UpdateTimer() {
    if (!_startTimer) return;
    switch (_cdState) {
        case ECDState::CD:
            _cdFactor += 1;
            // With a cool-down of 3, the third counted tick shows the bubble in that same tick; 0
            // passes on the first.
            if (_cdTime <= _cdFactor) {
                _cdState = ECDState::Show;
                ShowBubble();
            }
            break;
        case ECDState::None:
            // This tick only restarts the cool-down and counting begins on the next, so with a
            // cool-down of 3 and a free slot, bubbles come 4 ticks apart.
            if (FirstEmptySlot()) StartCD();
            break;
        case ECDState::Show:
            ShowBubble();
            break;
    }
}

RedpacketMainUI_BubbleItem* RedpacketMainUI_Three::FirstEmptySlot() const {
    for (const auto& slot : BubbleItems)
        if (slot && !slot->IsAcitve) return slot.Get();
    return nullptr;
}

void RedpacketMainUI_Three::ShowBubble() {
    RedpacketMainUI_BubbleItem* slot = FirstEmptySlot();
    // Every slot is taken (one was filled meanwhile): rest until one is claimed, without
    // taking an offer there is no room for.
    if (!slot) {
        _cdState = ECDState::None;
        return;
    }
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    std::optional<RedPacketReward> offer =
        bridge ? bridge->getRedPacketRewardConfig(Const::RedpacketConst::REWARD_ID_FLOAT) : std::nullopt;
    if (!offer) return;  // still Show: asked again next tick
    _cdState = ECDState::None;
    slot->Show(*offer);
    OnScheduler settle(this, &RedpacketMainUI_Three::SettleIcons);
    // A settle still pending is replaced, so a single run, timed from the newest bubble, settles
    // the icons of all active slots.
    Scheduler::Instance().RemoveTimer(settle);
    Scheduler::Instance().AddTimer(kSettleSeconds, false, settle);
}

void RedpacketMainUI_Three::SettleIcons() {
    for (auto& slot : BubbleItems)
        if (slot && slot->IsAcitve && slot->Anim_Icon) slot->Anim_Icon->Play("none");
}

void RedpacketMainUI_Three::DeclareRefs(platform::RefList& refs) {
    for (auto& slot : BubbleItems) refs(slot);
}
