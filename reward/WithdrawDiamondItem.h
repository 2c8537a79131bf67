#pragma once
// An option button for exchanging beans into diamonds. No screen of this build shows
// one; the exchange options come with the withdrawal options (diamondConfigs) and the
// bridge's diamondExchange takes them.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "reward/bridge/WithdrawConfigResponse.h"

class WithdrawDiamondItem : public platform::BehaviourOf<WithdrawDiamondItem> {
public:
    platform::Ref<platform::UiImage> BGImage;
    platform::Ref<platform::Text> Txt_Num;
    std::function<void(const DiamondConfigData&)> Event_Select;
    DiamondConfigData _diamondData;

    void InitItem(const DiamondConfigData& data, std::function<void(const DiamondConfigData&)> onselect);
    void OnSelect();
    // Selected when `selected` is this button's option (the same id).
    void UpdateBG(const DiamondConfigData& selected);

    void DeclareRefs(platform::RefList& refs) override;
};
