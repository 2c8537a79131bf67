// The reward HUD, around the board without covering it or the launcher: the balance and
// the withdrawal button in the top-right corner; the limited-time button and the daily
// bonus down the left edge, the bubbles down the right edge, under the play screen's top
// band; the lucky and air-drop buttons (and the task and ranking buttons, when the
// service has them) in the bottom corners beside the slider. Everything is pinned
// to the screen's edges, so taller screens only give it more room.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/graphics/Animator.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "reward/BallRedPacket.h"
#include "reward/CoinFlight.h"
#include "reward/RedpacketMainUI.h"
#include "reward/RedpacketMainUI_Lucky.h"
#include "reward/RewardPanelParts.h"

using namespace platform;

namespace RewardPanelParts {

// Keys are given in time order, and in the clips built here the last one sits at the clip's
// length. The looping ones end on the value they start with, so the repeat does not jump.
ClipRef Clip(std::string name, float length, bool loop, std::string path, AnimatedProperty property,
             std::vector<Keyframe> keys) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->Track(std::move(path), property, std::move(keys));
    return clip;
}

// For a length of 0.4 the scale runs from 0 to 1.15 at 0.28 s and back to 1 at 0.4 s.
ClipRef PopClip(std::string name, float length, std::string path) {
    return Clip(std::move(name), length, false, std::move(path), AnimatedProperty::Scale,
                {{0, 0}, {length * 0.7f, 1.15f}, {length, 1}});
}

namespace {

// The bottom corners beside the slider, above the prop buttons and their video badges
// and below the board: the lucky and air-drop buttons, the task and ranking buttons over them.
constexpr float kCornerButton = 80;
constexpr float kCornerLow = 168;
constexpr float kCornerHigh = kCornerLow + kCornerButton + 6;

// For pictures that lie over a button or the board: they are drawn but let the tap through. A node
// without an image is left as it is.
void NoPointer(UiNode node) {
    if (auto* image = node.Get<UiImage>()) image->raycastTarget = false;
}

// Top-right: the bean, the balance, the withdrawal button with its red dot.
void Balance(UiBuilder& ui, RedpacketMainUI& hud) {
    // Room for an eight-digit balance beside the button at the full size.
    UiNode pill = ui.Image("Balance", "panel", 380, 66).Anchor(1, 1).At(-14, -10);
    NoPointer(pill);
    UiBuilder in = pill.Inside();
    NoPointer(in.Image("Bean", "bean", 48, 48).Anchor(0, 0.5f).At(10, 0));
    UiNode beans = in.Text("TextBeans", "0", 42, kGold).Anchor(0, 0.5f).Size(210, 60).At(62, 0);
    beans.Get<Text>()->bold = true;
    beans.Get<Text>()->align = TextAlign::Left;
    hud.TextBeans = beans.Get<Text>();
    UiNode withdraw =
        in.Button("BtnRedpacketWithdrawal", "btn_orange", "提现", 36).Size(100, 54).Anchor(1, 0.5f).At(-6, 0);
    hud.BtnRedpacketWithdrawal = withdraw.Get<Button>();
    UiNode dot = withdraw.Inside().Image("ObjRedPoint", "red_dot", 26, 26).Anchor(1, 1).At(8, 8);
    NoPointer(dot);
    dot.Active(false);
    hud.ObjRedPoint = dot.Object();
    hud.Fly_To = &pill.Rect();
}

RedpacketMainUI_LimitTime* LimitTime(UiBuilder& ui) {
    UiNode root = ui.Rect("LimitTime", 160, 74).Anchor(0, 1).At(12, -150);
    auto* widget = root.Object()->AddComponent<RedpacketMainUI_LimitTime>();
    // The widget sits on the root and is handed this inner item, so the item can be switched off
    // without switching off the widget as well. The daily bonus and the bubbles are built the same
    // way.
    UiNode item = root.Inside().Rect("Gobj_LimitTime", 160, 74).Stretch();
    UiNode button = item.Inside().Button("Btn_LimitTime", "panel").Stretch();
    UiBuilder in = button.Inside();
    NoPointer(in.Image("Clock", "clock", 36, 36).Anchor(0, 0.5f).At(6, 0));
    UiNode timer = in.Text("Txt_Timer", "0:00", 32, kWhite).Anchor(1, 0.5f).Size(114, 60).At(-2, 0);
    timer.Get<Text>()->bold = true;
    widget->Gobj_LimitTime = item.Object();
    widget->Btn_LimitTime = button.Get<Button>();
    widget->Txt_Timer = timer.Get<Text>();
    return widget;
}

RedpacketMainUI_DailyBonus* DailyBonus(UiBuilder& ui) {
    // The limited-time button above takes 150 to 224 from the top edge, so starting at 230 leaves
    // a gap of 6.
    UiNode root = ui.Rect("DailyBonus", 160, 100).Anchor(0, 1).At(12, -230);
    auto* widget = root.Object()->AddComponent<RedpacketMainUI_DailyBonus>();
    UiNode item = root.Inside().Rect("ItemRoot", 160, 100).Stretch();
    UiNode button = item.Inside().Button("Btn_Item", "btn_red").Stretch(0, 0, 0, 0);
    UiBuilder in = button.Inside();
    in.Text("Title", "分红", 30, kWhite).Anchor(0.5f, 1).Size(150, 40).At(0, -4);
    UiNode amount = in.Text("Txt_Num", "", 38, kGold).Anchor(0.5f, 0).Size(150, 54).At(0, 6);
    amount.Get<Text>()->bold = true;
    // A sibling of the button under the item, because the clips below address it by the path
    // "Hand" from the item's animator. It overlaps the button's corner and so must not take taps.
    UiNode hand = item.Inside().Image("Hand", "hand", 52, 52).Anchor(1, 0).At(14, 0);
    NoPointer(hand);
    auto* animator = item.Object()->AddComponent<Animator>();
    animator->AddState(
        Clip("idle", 1.0f, true, "Hand", AnimatedProperty::Scale, {{0, 1}, {0.5f, 0.8f}, {1, 1}}));
    // Both keys are 0, which keeps the hand invisible for the whole of this state. The button
    // itself is not touched.
    animator->AddState(
        Clip("idle_nohand", 0.1f, false, "Hand", AnimatedProperty::Opacity, {{0, 0}, {0.1f, 0}}));
    widget->ItemRoot = item.Object();
    widget->Animator = animator;
    widget->Btn_Item = button.Get<Button>();
    widget->Txt_Num = amount.Get<Text>();
    return widget;
}

// Three slots down the right edge.
RedpacketMainUI_Three* Bubbles(UiBuilder& ui) {
    UiNode root = ui.Rect("BubbleThree", 100, 190).Anchor(1, 1).At(-10, -162);
    auto* widget = root.Object()->AddComponent<RedpacketMainUI_Three>();
    for (int i = 0; i < 3; ++i) {
        // The slots start at 0, -64 and -128. Each is 62 high, so there is a gap of 2 between them
        // and the last one ends at 190, the root's height.
        UiNode slot =
            root.Inside().Rect("Bubble" + std::to_string(i + 1), 100, 62).Anchor(0.5f, 1).At(0, -i * 64.0f);
        auto* bubble = slot.Object()->AddComponent<RedpacketMainUI_BubbleItem>();
        UiNode item = slot.Inside().Rect("Gobj_Item", 62, 62);
        UiNode icon = item.Inside().Button("Btn_Icon", "bubble").Size(62, 62);
        NoPointer(icon.Inside().Image("Packet", "hongbao", 26, 34));
        // The animator is on the item, so the empty path in both clips scales the item with its
        // button and packet, and leaves the slot's own place alone. "open" plays once; "none" is a
        // slow swell to 1.08 and back.
        auto* animator = item.Object()->AddComponent<Animator>();
        animator->AddState(PopClip("open", 0.4f));
        animator->AddState(
            Clip("none", 2.0f, true, "", AnimatedProperty::Scale, {{0, 1}, {1, 1.08f}, {2, 1}}));
        bubble->Gobj_Item = item.Object();
        bubble->Btn_Icon = icon.Get<Button>();
        bubble->Anim_Icon = animator;
        // Called after the item, button and animator are set, so that it finds them in place.
        bubble->Init();
        // The order of adding is the order of the slots from top to bottom.
        widget->BubbleItems.emplace_back(bubble);
    }
    return widget;
}

RedpacketMainUI_AirdropControl* Airdrop(UiBuilder& ui) {
    UiNode root = ui.Rect("AirdropControl", kCornerButton, kCornerButton).Anchor(1, 0).At(-6, kCornerLow);
    auto* widget = root.Object()->AddComponent<RedpacketMainUI_AirdropControl>();
    UiNode button = root.Inside().Button("Btn_Airdrop", "airdrop").Size(kCornerButton, kCornerButton);
    auto* animator = button.Object()->AddComponent<Animator>();
    animator->AddState(PopClip("show", 0.35f));
    animator->AddState(Clip("close", 0.3f, false, "", AnimatedProperty::Scale, {{0, 1}, {0.3f, 0}}));
    widget->Btn_Airdrop = button.Get<Button>();
    widget->Anim_Airdrop = animator;
    return widget;
}

void Lucky(UiBuilder& ui) {
    UiNode root = ui.Rect("Lucky", kCornerButton, kCornerButton).Anchor(0, 0).At(6, kCornerLow);
    auto* lucky = root.Object()->AddComponent<RedpacketMainUI_Lucky>();
    UiNode button = root.Inside().Button("Btn_Item", "lucky").Size(kCornerButton, kCornerButton);
    lucky->Btn_Item = button.Get<Button>();
    lucky->Init();
}

// Each in a parent of its own, which the HUD shows only when the service has the feature.
void TaskAndRank(UiBuilder& ui, RedpacketMainUI& hud) {
    UiNode task = ui.Rect("Task", kCornerButton, kCornerButton).Anchor(0, 0).At(6, kCornerHigh);
    hud.BtnTask = task.Inside()
                      .Button("BtnTask", "btn_blue", "任务", 30)
                      .Size(kCornerButton, kCornerButton)
                      .Get<Button>();
    UiNode rank = ui.Rect("Rank", kCornerButton, kCornerButton).Anchor(1, 0).At(-6, kCornerHigh);
    hud.BtnRank = rank.Inside()
                      .Button("BtnRank", "btn_blue", "排行", 30)
                      .Size(kCornerButton, kCornerButton)
                      .Get<Button>();
}

// The "+N" icons: the template, hidden, is the pool's first member.
void BallRewards(UiBuilder& ui, RedpacketMainUI& hud) {
    UiNode root = ui.Rect("BallRedPacket").Stretch();
    UiNode item = root.Inside().Rect("Item", 150, 60);
    // What it shows rises and fades inside it.
    UiNode rise = item.Inside().Rect("Rise", 150, 60);
    UiBuilder in = rise.Inside();
    NoPointer(in.Image("Bean", "bean", 40, 40).Anchor(0, 0.5f).At(0, 0));
    UiNode num = in.Text("Txt_Num", "+0", 40, kGold).Anchor(1, 0.5f).Size(104, 60);
    num.Get<Text>()->bold = true;
    num.Get<Text>()->align = TextAlign::Left;
    auto* template_ = item.Object()->AddComponent<BallRedPacketItem>();
    template_->Txt_Num = num.Get<Text>();
    template_->rise = &rise.Rect();
    template_->fade = rise.Object()->AddComponent<CanvasGroup>();
    template_->fade->blocksRaycasts = false;
    item.Active(false);
    auto* packets = root.Object()->AddComponent<BallRedPacket>();
    packets->ItemObj = template_;
    packets->endTransform = hud.Fly_To;
    hud.mBallRedPacket = packets;
}

// The fly effect's red packet, from the middle of the screen to the balance.
void FlyEffect(UiBuilder& ui, RedpacketMainUI& hud) {
    UiNode from = ui.Rect("Fly_From", 10, 10);
    UiNode packet = ui.Image("Fly_Redpacket", "hongbao", 72, 96).Scale(0);
    NoPointer(packet);
    hud.Fly_From = &from.Rect();
    hud.Fly_Redpacket = &packet.Rect();

    // The coins a paid claim sends to the balance; off between flights.
    UiNode flight = ui.Rect("CoinFlight", 10, 10);
    auto* coins = flight.Object()->AddComponent<CoinFlight>();
    for (int i = 0; i < CoinFlight::kCoins; ++i) {
        UiNode coin = flight.Inside().Image("Coin" + std::to_string(i + 1), "bean", 56, 56);
        NoPointer(coin);
        coins->coins[size_t(i)] = coin.Get<UiImage>();
    }
    coins->balance = hud.TextBeans;
    coins->to = hud.Fly_To;
    flight.Active(false);
    hud.coinFlight = coins;
}

}  // namespace

// The order of the calls matters. Balance comes first because it sets Fly_To, which BallRewards
// copies. Later children are drawn over earlier ones, so the flying rewards and the red packet
// come last and pass over the buttons.
RedpacketMainUI* BuildHud(UiBuilder& canvas) {
    UiNode panel = canvas.Rect(RedpacketMainUI::NAME).Stretch().Active(false);
    auto* hud = panel.Object()->AddComponent<RedpacketMainUI>();
    UiBuilder ui = panel.Inside();
    Balance(ui, *hud);
    hud->LimitTime = LimitTime(ui);
    hud->DailyBonus = DailyBonus(ui);
    hud->BubbleThree = Bubbles(ui);
    TaskAndRank(ui, *hud);
    hud->AirdropControl = Airdrop(ui);
    Lucky(ui);
    BallRewards(ui, *hud);
    FlyEffect(ui, *hud);
    return hud;
}

}  // namespace RewardPanelParts
