/*
 * Switches a box's content between a prop icon and the red packet image, turning one on and the
 * other off. InitInfo sets this up at each deal, and GotRedPacket later lays the paid look over a
 * packet.
 */
#include "reward/BoxUI_AwardItem.h"

#include "platform/core/GameObject.h"

namespace {

const platform::Color kPaidGrey{0.45f, 0.45f, 0.45f, 1};

void Show(const auto& ref, bool show) {
    if (ref) ref->gameObject().SetActive(show);
}

}  // namespace

void BoxUI_AwardItem::InitInfo(PropType type) {
    switch (type) {
        case PropType::Fire:
        case PropType::IncNum:
        case PropType::Bomb:
            if (Img_Icon) {
                Img_Icon->sprite = type == PropType::Fire ? fire : type == PropType::IncNum ? incBall : bomb;
                Show(Img_Icon, true);
            }
            Show(Img_Hongbao, false);
            break;
        case PropType::Redpacket:
            Show(Img_Icon, false);
            if (Img_Hongbao) {
                // A new deal brings the packet's own colour back after a paid one was greyed.
                Img_Hongbao->color = platform::Color{1, 1, 1, 1};
                Show(Img_Hongbao, true);
            }
            // The paid line goes off together with the grey, so a packet dealt after a paid one
            // starts unpaid.
            Show(Txt_GotHongbao, false);
            break;
    }
}

// Changes just the colour and the paid line. The packet image itself must already have been turned
// on by InitInfo.
void BoxUI_AwardItem::GotRedPacket() {
    if (Img_Hongbao) Img_Hongbao->color = kPaidGrey;
    Show(Txt_GotHongbao, true);
}

void BoxUI_AwardItem::DeclareRefs(platform::RefList& refs) {
    refs(Img_Icon);
    refs(Img_Hongbao);
    refs(Txt_GotHongbao);
}
