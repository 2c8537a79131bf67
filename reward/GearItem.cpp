/*
 * Fills a withdrawal option's button and chooses its look from the option's type, uses left and
 * the selected id. InitItem has to run first, as UpdateBG and OnSelect both work from the data it
 * stores.
 */
#include "reward/GearItem.h"

#include <string>

#include "platform/core/CloneMap.h"
#include "reward/MoneyText.h"
#include "reward/WithdrawalSprites.h"

namespace {

constexpr int kNovice = 1;
constexpr int kNoLimit = 2;

}  // namespace

void GearItem::InitItem(const WithdrawData& data) {
    _data = data;
    if (flagTxt) flagTxt->text = "剩余" + std::to_string(data.residue) + "次";
    if (amountTxt) amountTxt->text = MoneyText::Plain(data.balance);
    UpdateBG(-1);
}

void GearItem::UpdateBG(int id) {
    // Anything but a no-limit option counts as novice here.
    const bool usedUp = _data.type != kNoLimit && _data.residue <= 0;
    if (usedUp) {
        if (flagIcon) flagIcon->SetActive(_data.daysUp == 1);
        // Overwrites the count of uses that InitItem wrote; UpdateBG never writes that count back,
        // so it takes another InitItem to show it again.
        if (_data.daysUp == 1 && flagTxt) flagTxt->text = "明日再来";
        if (BGImage) BGImage->sprite = WithdrawalSprites::kOptionUsedUp;
        if (amountTxt) amountTxt->color = platform::Color{0, 0, 0, 1};
        return;
    }
    if (flagIcon) flagIcon->SetActive(_data.type != kNoLimit);
    if (BGImage)
        BGImage->sprite = id == _data.id ? WithdrawalSprites::kOptionSelected : WithdrawalSprites::kOption;
    // Undoes the black of the used-up look when a button is filled again with an option that can
    // be taken.
    if (amountTxt) amountTxt->color = ColorNomal;
}

void GearItem::OnSelect() {
    if (_data.type == kNovice && _data.residue <= 0) return;
    if (Event_Select) Event_Select(_data);
}

void GearItem::DeclareRefs(platform::RefList& refs) {
    refs(flagIcon);
    refs(flagTxt);
    refs(amountTxt);
    refs(BGImage);
}
