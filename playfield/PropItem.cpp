#include "playfield/PropItem.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "shell/services/PlayerData.h"

void PropItem::DeclareRefs(platform::RefList& refs) {
    refs(adImage, num, mask);
}

void PropItem::OnEnable() {
    UpdateInfo();
    // Off first, so a button switched on twice still refreshes once per change.
    PlayerData::event_propNumChange.Remove(this, &PropItem::UpdateInfo);
    PlayerData::event_propNumChange.Add(this, &PropItem::UpdateInfo);
    PlayerData::event_propCDChange.Remove(this, &PropItem::UpdateInfo);
    PlayerData::event_propCDChange.Add(this, &PropItem::UpdateInfo);
}

void PropItem::OnDisable() {
    PlayerData::event_propNumChange.Remove(this, &PropItem::UpdateInfo);
    PlayerData::event_propCDChange.Remove(this, &PropItem::UpdateInfo);
}

void PropItem::UpdateInfo() {
    const PlayerData& data = PlayerData::Instance();
    int32_t owned = 0;
    int32_t coolDown = -1;  // below 0: this type has no cool-down, the cover stays as it is
    switch (type) {
        case PropType::Bomb:
            coolDown = data.mBombBallCD();
            owned = data.mBombBallNum();
            break;
        case PropType::IncNum:
            coolDown = data.mIncreaseBallCD();
            owned = data.mIncreaseBallNum();
            break;
        case PropType::Fire:
            coolDown = data.mFireBallCD();
            owned = data.mFireBallNum();
            break;
        default:
            break;
    }
    // The cool-down counts board advances; as a fill, 1 or more covers the whole button.
    if (coolDown >= 0 && mask) mask->fillAmount = static_cast<float>(coolDown);
    if (adImage) adImage->gameObject().SetActive(owned <= 0);
    if (num) num->text = owned <= 0 ? std::string("+") : std::to_string(owned);
}
