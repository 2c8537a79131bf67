#pragma once
// The daily bonus: the service's amount, opening the service's daily bonus page. Until
// the player's first tap a hand points at it ("idle"); after that, and across restarts
// (the preference kGuideKey), it rests without the hand ("idle_nohand"). Hidden
// altogether when the service does not show the bonus.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/graphics/Animator.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"

class RedpacketMainUI_DailyBonus : public platform::BehaviourOf<RedpacketMainUI_DailyBonus> {
public:
    static constexpr const char* kGuideKey = "RedpacketMainUI_DailyBonus";

    void Init();
    // On every HUD open.
    void ShowItem(bool completeGuide);
    void OnClick();
    void DeclareRefs(platform::RefList& refs) override;

    platform::Ref<platform::GameObject> ItemRoot;
    platform::Ref<platform::Animator> Animator;
    platform::Ref<platform::Button> Btn_Item;
    platform::Ref<platform::Text> Txt_Num;
    bool _hasCompletedGuide = false;
    bool _showBonus = false;
};
