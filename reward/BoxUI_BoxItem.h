#pragma once
// One treasure box: closed → opening (kOpenSeconds) → open. A prop is credited to the
// player when its box has opened; a red packet is tapped and claimed through the reward
// dialog (the box offer, source 2), and greyed once the service has paid it.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/graphics/Animator.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/UiImage.h"
#include "reward/BoxUI_AwardItem.h"
#include "reward/bridge/RedPacketReward.h"
#include "shell/services/PropType.h"

class BoxUI_BoxItem : public platform::BehaviourOf<BoxUI_BoxItem> {
public:
    static constexpr float kOpenSeconds = 2;

    // Wires the button; the builder runs it once.
    void Init();
    void ShowBox(PropType type);
    void Open();
    void ClickItem();
    void OnGot(const std::string& configId);
    void OnDestroy() override;
    void DeclareRefs(platform::RefList& refs) override;

    // The box has finished opening (shown, and its prop credited).
    bool Opened() const { return opened_; }

    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::Button> Btn_Item;
    platform::Ref<BoxUI_AwardItem> AwardItem;
    platform::Ref<platform::GameObject> BaoxiangObj;
    platform::Ref<platform::UiImage> shadow;
    PropType _propType = PropType::Fire;
    bool isOpen = false;  // its red packet has been paid
    RedPacketReward _redPacketReward;

private:
    // Two seconds after Open: the content shows and a prop is credited.
    void Reveal();
    bool opened_ = false;
    bool revealPending_ = false;
};
