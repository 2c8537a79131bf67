#pragma once
// One bubble slot of the HUD: empty, or holding an offer (6) that a tap claims through
// the reward dialog. The payment of its own offer empties the slot, and so does the
// service's word that the offer expired: the slot then fills again on the bubbles' cool-down.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/graphics/Animator.h"
#include "platform/widgets/Button.h"
#include "reward/bridge/RedPacketReward.h"

class RedpacketMainUI_BubbleItem : public platform::BehaviourOf<RedpacketMainUI_BubbleItem> {
public:
    // Wires the button and empties the slot; the builder runs it once.
    void Init();
    void Show(const RedPacketReward& offer);
    void Close();
    void OnClick();
    void OnGot(const std::string& configId);
    void OnOfferGone(const std::string& configId);
    void DeclareRefs(platform::RefList& refs) override;

    platform::Ref<platform::GameObject> Gobj_Item;
    platform::Ref<platform::Button> Btn_Icon;
    platform::Ref<platform::Animator> Anim_Icon;
    bool IsAcitve = false;  // the slot holds a bubble
    RedPacketReward _packetReward;
    std::string _configId;
};
