// The treasure box: a card over a dimmed screen with six boxes in two rows of three, the
// open-boxes button (a video per row) and the close button. An opened box shows its prop,
// or its red packet, which is itself the button that claims it.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/graphics/Animator.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "reward/BoxUI.h"
#include "reward/RewardPanelParts.h"

using namespace platform;

namespace RewardPanelParts {
namespace {

constexpr float kBoxSize = 250;

// Builds one box. The number k counts from 0 across both rows and gives the names Box1 to Box6,
// while x is the offset from the middle of the row. The closed chest and the award are siblings in
// one slot, so either can be shown without the other.
BoxUI_BoxItem* Box(UiBuilder& row, int k, float x) {
    UiNode slot = row.Rect("Box" + std::to_string(k + 1), kBoxSize, kBoxSize).At(x, 0);
    auto* box = slot.Object()->AddComponent<BoxUI_BoxItem>();
    UiBuilder in = slot.Inside();
    UiNode shadow = in.Image("Shadow", "disc", 180, 44, Color(0, 0, 0, 0.35f)).At(0, -96);
    // The decorative images take no touches, which leaves the packet button as the part of a box
    // that reacts to a tap.
    shadow.Get<UiImage>()->raycastTarget = false;
    UiNode closed = in.Image("Baoxiang", "baoxiang", 190, 166).At(0, 6);
    closed.Get<UiImage>()->raycastTarget = false;

    UiNode award = in.Rect("AwardItem", kBoxSize, kBoxSize);
    auto* item = award.Object()->AddComponent<BoxUI_AwardItem>();
    UiBuilder a = award.Inside();
    UiNode icon = a.Image("Img_Icon", "prop_fire", 150, 150).At(0, 10);
    icon.Get<UiImage>()->raycastTarget = false;
    // One object serves twice: its image becomes the award's Img_Hongbao and its button becomes
    // the box's Btn_Item, so hiding the packet also removes the way to claim it.
    UiNode packet = a.Button("Img_Hongbao", "hongbao").Size(130, 174).At(0, 10);
    // Under the packet, so it goes with it when a box holds a prop.
    UiNode paid = packet.Inside().Text("Txt_GotHongbao", "已领取", 40, kWhite).Size(kBoxSize, 60).At(0, -110);
    paid.Get<Text>()->bold = true;
    item->Img_Icon = icon.Get<UiImage>();
    item->Img_Hongbao = packet.Get<UiImage>();
    item->Txt_GotHongbao = paid.Get<Text>();

    auto* animator = slot.Object()->AddComponent<Animator>();
    // Both clips find the chest by the child name Baoxiang, so renaming that child means changing
    // them too. Close holds scale 1, which undoes the 1.3 that Open ends on when a box is dealt
    // again.
    animator->AddState(Clip("Close", 0.1f, false, "Baoxiang", AnimatedProperty::Scale, {{0, 1}, {0.1f, 1}}));
    animator->AddState(
        Clip("Open", BoxUI_BoxItem::kOpenSeconds, false, "Baoxiang", AnimatedProperty::Scale,
             {{0, 1}, {0.3f, 1.15f}, {0.6f, 0.95f}, {0.9f, 1.15f}, {1.2f, 0.95f}, {1.6f, 1.2f}, {2, 1.3f}}));
    box->animator = animator;
    box->Btn_Item = packet.Get<Button>();
    box->AwardItem = item;
    box->BaoxiangObj = closed.Object();
    box->shadow = shadow.Get<UiImage>();
    // Comes after the assignments above, so that Init finds every reference in place.
    box->Init();
    award.Active(false);
    return box;
}

}  // namespace

UIBase* BuildBox(UiBuilder& canvas) {
    // Built inactive, so that BoxUI::OnEnable, which deals the contents, waits until the panel is
    // shown and _items is filled. Dealing earlier would reach no boxes.
    UiNode panel = canvas.Panel(BoxUI::NAME, kDim).Active(false);
    auto* boxUI = panel.Object()->AddComponent<BoxUI>();
    UiBuilder in = panel.Inside();
    UiNode card = in.Image("Card", "panel", 960, 1180);
    UiBuilder c = card.Inside();
    UiNode title = c.Text("Title", "宝箱", 60, kGold).Anchor(0.5f, 1).Size(960, 90).At(0, -30);
    title.Get<Text>()->bold = true;
    c.Text("Hint", "每看一次视频开启一排宝箱", 38, kLabel).Anchor(0.5f, 1).Size(960, 60).At(0, -120);
    for (int r = 0; r < 2; ++r) {
        UiNode row = c.Rect("Row" + std::to_string(r + 1), 900, kBoxSize).At(0, 200 - r * 290.0f);
        UiBuilder rowIn = row.Inside();
        // Boxes are added in reading order, row 0 as items 0 to 2 and row 1 as items 3 to 5. BoxUI
        // depends on this, since it deals and opens in runs of three. The columns stand at x -290,
        // 0 and 290 and the rows at y 200 and -90, leaving 40 between boxes of 250.
        for (int i = 0; i < 3; ++i) boxUI->_items.emplace_back(Box(rowIn, r * 3 + i, (i - 1) * 290.0f));
    }
    // The leading spaces in the label leave room for the play icon at the left edge.
    UiNode open = c.Button("BtnOpenBox", "btn_orange", "   开启宝箱", 50).Size(440, 130).At(0, -430);
    open.Inside().Image("Play", "icon_play", 44, 44).Anchor(0, 0.5f).At(24, 0).Get<UiImage>()->raycastTarget =
        false;
    open.OnClick(boxUI, &BoxUI::WatchAD);
    // BoxUI swaps the sprite of this same image to show whether another row can be opened.
    boxUI->openBoxBtnImg = open.Get<UiImage>();
    UiNode close = c.Button("BtnClose", "btn_grey").Size(90, 90).Anchor(1, 1).At(20, 20);
    close.Inside().Image("Icon", "icon_close", 54, 54).Get<UiImage>()->raycastTarget = false;
    close.OnClick(boxUI, &BoxUI::Close);
    return boxUI;
}

}  // namespace RewardPanelParts
