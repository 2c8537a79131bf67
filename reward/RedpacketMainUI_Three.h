#pragma once
// The floating bubbles: each time the service's cool-down (offer 6's, asked anew each
// time) passes, one more bubble comes up in the first empty slot, until every slot holds
// one. Ticks once a second; the bubbles go on counting while the HUD is closed.
//
//   CD   → (cool-down passed) → Show → (offer received, a slot filled) → None
//   None → (some slot empty)  → CD
// With no offer from the service the widget stays in Show and asks again next tick.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "reward/RedpacketMainUIStates.h"
#include "reward/RedpacketMainUI_BubbleItem.h"

class RedpacketMainUI_Three : public platform::BehaviourOf<RedpacketMainUI_Three> {
public:
    static constexpr float kSettleSeconds = 0.8f;

    void Init();
    void StartCD();
    // Once a second, from the shared scheduler.
    void UpdateTimer();
    void OnDestroy() override;
    void DeclareRefs(platform::RefList& refs) override;

    std::vector<platform::Ref<RedpacketMainUI_BubbleItem>> BubbleItems;
    ECDState _cdState = ECDState::CD;
    float _cdTime = 0;
    bool _startTimer = false;
    float _cdFactor = 0;

private:
    void ShowBubble();
    // The icons that came up settle into their resting state.
    void SettleIcons();
    RedpacketMainUI_BubbleItem* FirstEmptySlot() const;
};
