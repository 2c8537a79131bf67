/*
 * Keeps one offer from Show until Close. A paid claim, through the dialog's callback, and a lost
 * offer, through OnOfferGone, both end in OnGot, which empties the slot if the id is its own.
 */
#include "reward/RedpacketMainUI_BubbleItem.h"

#include "reward/RedpacketADUI.h"

void RedpacketMainUI_BubbleItem::Init() {
    if (Btn_Icon) Btn_Icon->onClick.Add(this, &RedpacketMainUI_BubbleItem::OnClick);
    RedpacketADUI::OnOfferGone.Remove(this, &RedpacketMainUI_BubbleItem::OnOfferGone);
    RedpacketADUI::OnOfferGone.Add(this, &RedpacketMainUI_BubbleItem::OnOfferGone);
    Close();
}

void RedpacketMainUI_BubbleItem::OnOfferGone(const std::string& configId) {
    OnGot(configId);
}

void RedpacketMainUI_BubbleItem::Show(const RedPacketReward& offer) {
    _packetReward = offer;
    _configId = offer.configId;
    IsAcitve = true;
    if (Gobj_Item) Gobj_Item->SetActive(true);
    if (Anim_Icon) Anim_Icon->Play("open");
}

void RedpacketMainUI_BubbleItem::Close() {
    if (Gobj_Item) Gobj_Item->SetActive(false);
    IsAcitve = false;
    _packetReward = {};
    _configId.clear();
}

void RedpacketMainUI_BubbleItem::OnClick() {
    if (!IsAcitve) return;
    RedpacketADUI::OpenRedpacketADUI(
        _packetReward, [self = platform::Ref<RedpacketMainUI_BubbleItem>(this)](const std::string& configId) {
            if (self) self->OnGot(configId);
        });
}

void RedpacketMainUI_BubbleItem::OnGot(const std::string& configId) {
    // The active check matters because Close leaves _configId empty, and an empty id would then
    // match. If the same offer is reported twice, the second report finds the slot closed and does
    // nothing.
    if (IsAcitve && configId == _configId) Close();
}

void RedpacketMainUI_BubbleItem::DeclareRefs(platform::RefList& refs) {
    refs(Gobj_Item);
    refs(Btn_Icon);
    refs(Anim_Icon);
}
