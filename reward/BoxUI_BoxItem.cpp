/*
 * Takes one box from a deal through its opening to its reward. ShowBox puts the closed look back,
 * Open starts a timer, and Reveal swaps the pictures and credits a prop. A red packet goes on from
 * there: ClickItem fetches an offer and hands it to the dialog, and OnGot greys the packet when
 * that offer's payment arrives.
 */
#include "reward/BoxUI_BoxItem.h"

#include "reward/RedpacketADUI.h"
#include "reward/SdkParams.h"
#include "shell/services/PlayerData.h"
#include "ui/OnScheduler.h"
#include "ui/Scheduler.h"

void BoxUI_BoxItem::Init() {
    if (Btn_Item) Btn_Item->onClick.Add(this, &BoxUI_BoxItem::ClickItem);
}

void BoxUI_BoxItem::OnDestroy() {
    // Without this a box destroyed while opening would leave the scheduler a callback into a dead
    // object.
    Scheduler::Instance().RemoveTimer(OnScheduler(this, &BoxUI_BoxItem::Reveal));
}

void BoxUI_BoxItem::ShowBox(PropType type) {
    // A deal while the box was still opening (the panel closed and opened again within
    // the two seconds): its row's video was watched, so its prop is credited now.
    if (revealPending_) Reveal();
    opened_ = false;
    if (AwardItem) AwardItem->gameObject().SetActive(false);
    if (BaoxiangObj) BaoxiangObj->SetActive(true);
    if (shadow) shadow->gameObject().SetActive(true);
    if (animator) animator->Play("Close");
    _redPacketReward = {};
    if (AwardItem) AwardItem->InitInfo(type);
    // Must come after the early Reveal above, which still credits the previous deal's type.
    _propType = type;
}

void BoxUI_BoxItem::Open() {
    if (animator) animator->Play("Open");
    // Cleared for the new opening, or a packet paid in an earlier deal would keep ClickItem from
    // claiming this one.
    isOpen = false;
    revealPending_ = true;
    Scheduler::Instance().AddTimer(kOpenSeconds, false, OnScheduler(this, &BoxUI_BoxItem::Reveal));
}

void BoxUI_BoxItem::Reveal() {
    // Needed when ShowBox calls this early: the timer still running would otherwise fire later and
    // credit the newly dealt prop as well.
    Scheduler::Instance().RemoveTimer(OnScheduler(this, &BoxUI_BoxItem::Reveal));
    revealPending_ = false;
    opened_ = true;
    if (BaoxiangObj) BaoxiangObj->SetActive(false);
    if (AwardItem) AwardItem->gameObject().SetActive(true);
    if (shadow) shadow->gameObject().SetActive(false);
    PlayerData& player = PlayerData::Instance();
    switch (_propType) {
        case PropType::Fire:
            player.mFireBallNum(player.mFireBallNum() + 1);
            break;
        case PropType::IncNum:
            player.mIncreaseBallNum(player.mIncreaseBallNum() + 1);
            break;
        case PropType::Bomb:
            player.mBombBallNum(player.mBombBallNum() + 1);
            break;
        case PropType::Redpacket:
            break;  // claimed by a tap, through the reward dialog
    }
}

void BoxUI_BoxItem::ClickItem() {
    if (_propType != PropType::Redpacket || isOpen) return;
    SdkParams* params = SdkParams::Instance();
    std::optional<RedPacketReward> offer = params ? params->GetBoxRewardCoin() : std::nullopt;
    // With no offer to be had the tap does nothing, and the packet stays claimable by a later tap.
    if (!offer) return;
    _redPacketReward = *offer;
    RedpacketADUI::OpenRedpacketADUI(
        offer, [self = platform::Ref<BoxUI_BoxItem>(this)](const std::string& configId) {
            // The dialog can keep this callback until a late payment, so the box may be gone by
            // then.
            if (self) self->OnGot(configId);
        });
}

void BoxUI_BoxItem::OnGot(const std::string& configId) {
    // The dialog also passes on payments of other offers, which must not grey this packet.
    if (configId != _redPacketReward.configId) return;
    isOpen = true;
    if (AwardItem) AwardItem->GotRedPacket();
}

void BoxUI_BoxItem::DeclareRefs(platform::RefList& refs) {
    refs(animator);
    refs(Btn_Item);
    refs(AwardItem);
    refs(BaoxiangObj);
    refs(shadow);
}
