/*
 * Keeps one exchange option together with the function to call when it is picked: InitItem stores
 * both, OnSelect hands the stored option back, and UpdateBG repaints the background by comparing
 * ids.
 */
#include "reward/WithdrawDiamondItem.h"

#include <string>
#include <utility>

#include "platform/core/CloneMap.h"
#include "reward/WithdrawalSprites.h"

void WithdrawDiamondItem::InitItem(const DiamondConfigData& data,
                                   std::function<void(const DiamondConfigData&)> onselect) {
    Event_Select = std::move(onselect);
    _diamondData = data;
    if (Txt_Num) Txt_Num->text = std::to_string(data.diamonds);
}

void WithdrawDiamondItem::OnSelect() {
    // Calling an empty std::function throws, so a press without a handler does nothing.
    if (Event_Select) Event_Select(_diamondData);
}

void WithdrawDiamondItem::UpdateBG(const DiamondConfigData& selected) {
    if (BGImage)
        BGImage->sprite =
            selected.id == _diamondData.id ? WithdrawalSprites::kOptionSelected : WithdrawalSprites::kOption;
}

void WithdrawDiamondItem::DeclareRefs(platform::RefList& refs) {
    refs(BGImage);
    refs(Txt_Num);
}
