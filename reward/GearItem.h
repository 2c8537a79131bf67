#pragma once
// One withdrawal option's button: its amount, a flag with the uses left (novice
// options), and a background that says whether it is selected or used up. A used-up
// novice option keeps its used-up look whatever is selected, and ignores taps.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "reward/bridge/WithdrawConfigResponse.h"

class GearItem : public platform::BehaviourOf<GearItem> {
public:
    // Set by the scene.
    platform::Ref<platform::GameObject> flagIcon;
    platform::Ref<platform::Text> flagTxt;
    platform::Ref<platform::Text> amountTxt;
    // The withdrawal screen's selection handler, set when the button is made.
    std::function<void(const WithdrawData&)> Event_Select;
    WithdrawData _data;
    platform::Ref<platform::UiImage> BGImage;
    platform::Color ColorNomal{1, 1, 1, 1};  // the amount's colour while the option can be taken

    void InitItem(const WithdrawData& data);
    // `id`: the selected option's id, or -1 for none.
    void UpdateBG(int id);
    // The button's click.
    void OnSelect();

    void DeclareRefs(platform::RefList& refs) override;
};
