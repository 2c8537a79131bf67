// The reward dialog (a card over a dimmed screen: the red packet, the amount, one of the
// three claim groups, the close button), the star panels (red packets flying up to the
// balance, over the game, never in the way of a tap) and the limited-time event shell.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/graphics/Animator.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "reward/PacketOpening.h"
#include "reward/RedpacketADUI.h"
#include "reward/RedpacketFlyUI.h"
#include "reward/RedpacketLimitedTimeUI.h"
#include "reward/RedpacketMainUI.h"
#include "reward/RewardPanelParts.h"

using namespace platform;

namespace RewardPanelParts {
namespace {

constexpr float kCardWidth = 820;
// Used both for the star clip's length and last keys and for the panel's own clipLength, so the
// animation and the flight keep the same duration.
constexpr float kStarClipSeconds = 1.4f;

UiNode Card(UiBuilder& panel, const char* title, float height) {
    UiNode card = panel.Image("Card", "panel", kCardWidth, height);
    // Pinned to the card's top edge, so the heading keeps its place whatever height the caller
    // asks for.
    UiNode heading =
        card.Inside().Text("Title", title, 56, kGold).Anchor(0.5f, 1).Size(kCardWidth, 90).At(0, -30);
    heading.Get<Text>()->bold = true;
    return card;
}

// A claim button; `video` ones carry the play mark.
UiNode ClaimButton(UiBuilder& group, const char* name, const char* sprite, const char* label, bool video,
                   float x) {
    UiNode button = group.Button(name, sprite, label, 46).Size(340, 120).At(x, 0);
    if (video) {
        UiNode mark = button.Inside().Image("Play", "icon_play", 40, 40).Anchor(0, 0.5f).At(14, 0);
        // The mark lies over the button; left as a raycast target it would take taps meant for the
        // button.
        mark.Get<UiImage>()->raycastTarget = false;
    }
    return button;
}

// The three groups share one spot, 250 below the card's middle, so each starts invisible and
// closed to taps; with two of them shown at once their buttons would overlap.
CanvasGroup* ClaimGroup(UiBuilder& card, const char* name) {
    UiNode group = card.Rect(name, kCardWidth, 140).At(0, -250).Group(0, false, false);
    return group.Get<CanvasGroup>();
}

}  // namespace

UIBase* BuildDialog(UiBuilder& canvas) {
    // Switched off before its component is added, so every field below is filled in before the
    // panel manager first shows the dialog.
    UiNode panel = canvas.Panel(RedpacketADUI::NAME, kDim).Active(false);
    auto* dialog = panel.Object()->AddComponent<RedpacketADUI>();
    UiBuilder in = panel.Inside();
    UiNode card = Card(in, "恭喜获得红包", 860);
    UiBuilder c = card.Inside();
    UiNode packet = c.Image("Hongbao", "hongbao", 180, 240).At(0, 130);
    packet.Get<UiImage>()->raycastTarget = false;
    UiNode amount = c.Text("Txt_Num", "0", 96, kGold).Size(kCardWidth, 120).At(0, -60);
    amount.Get<Text>()->bold = true;
    dialog->Txt_Num = amount.Get<Text>();
    UiNode unit = c.Text("Unit", "金豆", 40, kLabel).Size(kCardWidth, 60).At(0, -140);
    // The packet opens before the amount shows, each time the dialog comes up.
    auto* opening = card.Object()->AddComponent<PacketOpening>();
    opening->packet = packet.Get<UiImage>();
    // The same text object as the dialog's Txt_Num: the dialog and the opening both hold it, so a
    // change to how one treats it affects the other.
    opening->amount = amount.Get<Text>();
    opening->unit = unit.Get<Text>();

    dialog->Grp_Both = ClaimGroup(c, "Grp_Both");
    // Building on the group's own object makes the buttons its children, so they show and hide
    // with the group.
    UiBuilder both(dialog->Grp_Both->gameObject());
    // Two buttons 340 wide at -185 and 185 span -355 to -15 and 15 to 355: a gap of 30 in the
    // middle, inside the 820 wide card. This one has an empty caption because its text is a
    // separate child, Txt_Multi, kept clear of the play mark by the inset of 40.
    UiNode multi = ClaimButton(both, "Btn_MultiVideoGet", "btn_orange", "", true, -185);
    UiNode multiLabel = multi.Inside().Text("Txt_Multi", "", 46, kWhite).Stretch(40, 0, 0, 0);
    dialog->Btn_MultiVideoGet = multi.Get<Button>();
    dialog->Txt_Multi = multiLabel.Get<Text>();
    dialog->Btn_NormalGet2 =
        ClaimButton(both, "Btn_NormalGet2", "btn_green", "直接领取", false, 185).Get<Button>();

    dialog->Grp_Video = ClaimGroup(c, "Grp_Video");
    UiBuilder video(dialog->Grp_Video->gameObject());
    // The leading spaces push the centred caption to the right, away from the play mark at the
    // button's left edge.
    dialog->Btn_VideoGet =
        ClaimButton(video, "Btn_VideoGet", "btn_orange", "   看视频领取", true, 0).Get<Button>();

    dialog->Grp_Normal = ClaimGroup(c, "Grp_Normal");
    UiBuilder normal(dialog->Grp_Normal->gameObject());
    dialog->Btn_NormalGet = ClaimButton(normal, "Btn_NormalGet", "btn_green", "领取", false, 0).Get<Button>();

    // Hung on the card's top-right corner and moved 20 outwards both ways, so it sticks out over
    // the corner.
    UiNode close = c.Button("Btn_Close", "btn_grey").Size(90, 90).Anchor(1, 1).At(20, 20);
    close.Inside().Image("Icon", "icon_close", 54, 54).Get<UiImage>()->raycastTarget = false;
    dialog->Btn_Close = close.Get<Button>();
    return dialog;
}

namespace {

template <class Panel>
UIBase* StarPanel(UiBuilder& canvas, int packets, RedpacketMainUI& hud) {
    UiNode panel = canvas.Rect(Panel::NAME).Stretch().Active(false);
    auto* star = panel.Object()->AddComponent<Panel>();
    UiNode flyer = panel.Inside().Rect("Packets", 300, 160);
    for (int i = 0; i < packets; ++i) {
        // Centres the row on the flyer: three packets stand at -90, 0 and 90, two at -45 and 45,
        // one at 0. Dividing by 2.0f keeps the half step that integer division would lose.
        const float x = (i - (packets - 1) / 2.0f) * 90;
        flyer.Inside()
            .Image("Packet" + std::to_string(i + 1), "hongbao", 84, 112)
            .At(x, 0)
            .Get<UiImage>()
            ->raycastTarget = false;
    }
    auto* animator = panel.Object()->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>();
    // The state takes its name from the panel itself, so the clip and the name the panel knows it
    // by cannot drift apart.
    clip->name = star->StateName();
    clip->length = kStarClipSeconds;
    // Track paths are node names below the animated panel, so renaming "Packets" or a "PacketN"
    // node means renaming it here too. The group grows to 1.3 at 0.3 s, settles at 1 by 0.5 s,
    // then shrinks to 0.3 by the end.
    clip->Track("Packets", AnimatedProperty::Scale,
                {{0, 0}, {0.3f, 1.3f}, {0.5f, 1}, {kStarClipSeconds, 0.3f}});
    // Each packet stays opaque until 0.8 of the clip, 1.12 s, and fades out over the last 0.28 s.
    for (int i = 0; i < packets; ++i)
        clip->Track("Packets/Packet" + std::to_string(i + 1), AnimatedProperty::Opacity,
                    {{0, 1}, {kStarClipSeconds * 0.8f, 1}, {kStarClipSeconds, 0}});
    animator->AddState(clip);
    star->animator = animator;
    star->flyer = &flyer.Rect();
    // Fly_To is set while the HUD is built, so the HUD has to be complete before the star panels
    // are made.
    star->flyTarget = hud.Fly_To;
    star->clipLength = kStarClipSeconds;
    return star;
}

}  // namespace

// The list's elements are evaluated from left to right, so the panels are also created on the
// canvas in this order, with one, two and three packets.
std::vector<UIBase*> BuildStarPanels(UiBuilder& canvas, RedpacketMainUI& hud) {
    return {StarPanel<RedpacketFlyUI>(canvas, 1, hud), StarPanel<RedpacketFlyUI1>(canvas, 2, hud),
            StarPanel<RedpacketFlyUI2>(canvas, 3, hud)};
}

UIBase* BuildLimitedTime(UiBuilder& canvas) {
    UiNode panel = canvas.Panel(RedpacketLimitedTimeUI::NAME, kDim).Active(false);
    // The panel list needs a UIBase, so a plain one is returned as the opener, while the view with
    // the buttons sits beside it on the same object.
    auto* opener = panel.Object()->AddComponent<UIBase>();
    auto* view = panel.Object()->AddComponent<RedpacketLimitedTimeUI>();
    UiBuilder in = panel.Inside();
    UiNode card = Card(in, "限时红包", 700);
    UiBuilder c = card.Inside();
    view->BtnSignUp =
        c.Button("BtnSignUp", "btn_orange", "报名", 46).Size(320, 110).At(-180, 0).Get<Button>();
    view->BtnSignedUp =
        c.Button("BtnSignedUp", "btn_grey", "已报名", 46).Size(320, 110).At(180, 0).Get<Button>();
    view->BtnWithdrawal =
        c.Button("BtnWithdrawal", "btn_green", "提现", 46).Size(320, 110).At(0, -180).Get<Button>();
    UiNode close = c.Button("BtnClose", "btn_grey").Size(90, 90).Anchor(1, 1).At(20, 20);
    close.Inside().Image("Icon", "icon_close", 54, 54).Get<UiImage>()->raycastTarget = false;
    view->BtnClose = close.Get<Button>();
    // Comes after all four buttons are assigned, so Init finds each of them set.
    view->Init();
    return opener;
}

}  // namespace RewardPanelParts
