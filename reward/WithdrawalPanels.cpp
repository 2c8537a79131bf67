// The withdrawal screen, then the records screen. The withdrawal screen, top to bottom: the bar (back, title,
// records), the balance card (beans and their money value), the binding button or its bound marker, the two
// tabs, the options of the tab shown (made from the templates at the bottom), the withdraw button with its
// two contents, and the rules line.
#include "reward/WithdrawalPanels.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiImage.h"
#include "reward/GearItem.h"
#include "reward/RecordItem.h"
#include "reward/RedpacketWithdrawalRecordUI.h"
#include "reward/RedpacketWithdrawalUI.h"
#include "reward/WithdrawalSprites.h"
#include "ui/UIDynamic.h"
#include "ui/UIManager.h"

using namespace platform;

namespace WithdrawalPanels {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kDim = Color::Rgb(0xa8adc4);
const Color kGold = Color::Rgb(0xffd23f);
const Color kMoney = Color::Rgb(0xe8373e);
const Color kBackdrop = Color::Rgb(0x1b1e2c);
const Color kUnit = Color::Rgb(0x555a70);
const Color kListBackdrop = Color::Rgb(0x222639);

// One option button: the card, the amount with its unit, the uses-left flag at its
// top-left corner.
GameObject* GearTemplate(UiBuilder& ui, const char* name) {
    // Builds the hidden original of an option button and fills in the GearItem fields. The anchor
    // is the middle of the parent's top edge, so a copy's position counts from the top of the
    // tab's content.
    UiNode card = ui.Button(name, WithdrawalSprites::kOption).Size(310, 180).Anchor(0.5f, 1);
    auto* gear = card.Object()->AddComponent<GearItem>();
    gear->BGImage = card.Get<UiImage>();
    // The same colour is given to the amount text below; change the two together.
    gear->ColorNomal = kMoney;
    card.OnClick(gear, &GearItem::OnSelect);
    UiBuilder in = card.Inside();
    // The box is 200 wide around x = -20, so it ends at 80, just where the unit's box (60 wide
    // around 110) begins. Right alignment keeps the digits against the unit however many there
    // are.
    UiNode amount = in.Text("Amount", "0", 64, kMoney).Size(200, 90).Anchor(0.5f, 0.5f).At(-20, -6);
    amount.Get<Text>()->bold = true;
    amount.Get<Text>()->align = TextAlign::Right;
    gear->amountTxt = amount.Get<Text>();
    in.Text("Unit", "元", 36, kUnit).Size(60, 60).Anchor(0.5f, 0.5f).At(110, -14);
    UiNode flag = in.Image("Flag", "btn_red", 170, 54).Anchor(0, 1).At(-6, 22);
    // The flag overlaps the card's corner. As it takes no raycasts, a touch there still reaches
    // the button.
    flag.Get<UiImage>()->raycastTarget = false;
    gear->flagIcon = flag.Object();
    gear->flagTxt = flag.Inside().Text("Text", "剩余1次", 28, kWhite).Stretch().Get<Text>();
    // Switched off itself, in addition to its inactive Templates parent, so a copy placed under a
    // visible parent may still need activating.
    card.Active(false);
    return card.Object();
}

// A tab button: its image and label are what the screen restyles.
UiNode Tab(UiBuilder& ui, const char* name, const char* label, float x) {
    // With x = -245 and 245 the two tabs span -480 to -10 and 10 to 480: a gap of 20, and outer
    // edges in line with the 960 wide balance card.
    UiNode tab = ui.Button(name, "btn_grey", label, 46).Size(470, 110).At(x, 190);
    return tab;
}

// Builds the panel from top to bottom and stores the widgets that the screen drives in its fields.
// For direct children of the panel, At counts from the centre with y upwards, so 830 lies near the
// top and -720 near the bottom.
RedpacketWithdrawalUI* WithdrawalScreen(GameObject& canvas) {
    UiBuilder ui(canvas);
    UiNode panel = ui.Panel(RedpacketWithdrawalUI::NAME, kBackdrop);
    auto* screen = panel.Object()->AddComponent<RedpacketWithdrawalUI>();
    UiBuilder in = panel.Inside();

    screen->CloseBtn =
        in.Button("CloseBtn", "btn_grey", "返回", 44).Size(200, 100).At(-400, 830).Get<Button>();
    in.Text("Title", "提现", 64, kWhite).At(0, 830).Get<Text>()->bold = true;
    screen->WithdrawalRecordBtn = in.Button("WithdrawalRecordBtn", "btn_blue", "提现记录", 42)
                                      .Size(260, 100)
                                      .At(380, 830)
                                      .Get<Button>();

    UiNode card = in.Image("BalanceCard", WithdrawalSprites::kBalanceCard, 960, 330).At(0, 560);
    UiBuilder inCard = card.Inside();
    inCard.Text("Label", "我的金豆", 40, kDim).At(0, 110);
    UiNode coins = inCard.Text("CoinNum", "0", 104, kGold).At(0, 20);
    coins.Get<Text>()->bold = true;
    screen->CoinNum = coins.Get<Text>();
    screen->RmbNum = inCard.Text("RmbNum", "0.00元", 52, kWhite).At(0, -72).Get<Text>();
    // A fixed text, not computed from any rate: a new rate means editing this line too. By it,
    // 25000 beans are worth 2.50元.
    inCard.Text("Rate", "10000金豆 = 1元", 28, kDim).At(0, -132);

    screen->WxBindBtn =
        in.Button("WxBindBtn", "btn_green", "绑定微信", 46).Size(480, 110).At(0, 330).Get<Button>();
    // Takes exactly the place of WxBindBtn and starts hidden, so the unbound look comes first.
    // Whoever shows one of the two has to hide the other.
    screen->WxBindedBtn = in.Button("WxBindedBtn", "btn_grey", "微信已绑定", 46)
                              .Size(480, 110)
                              .At(0, 330)
                              .Active(false)
                              .Get<Button>();

    UiNode novice = Tab(in, "NoviceBtn", "新人专享", -245);
    UiNode noLimit = Tab(in, "NoLimitBtn", "无门槛提现", 245);
    screen->NoviceBtn = novice.Get<Button>();
    screen->ImgNovice = novice.Get<UiImage>();
    // Depends on the builder naming a button's label "Text"; the result is used without a check,
    // so that name must hold for both tabs.
    screen->TextNovice = novice.Object()->FindChild("Text")->GetComponent<Text>();
    screen->NoLimitBtn = noLimit.Get<Button>();
    screen->ImgNoLimit = noLimit.Get<UiImage>();
    screen->TextNoLimit = noLimit.Object()->FindChild("Text")->GetComponent<Text>();
    // Both tabs are built with btn_grey, the unchosen look, so neither appears chosen until the
    // screen applies Sprite_Choose to one.
    screen->Sprite_Choose = "btn_orange";
    screen->Sprite_NoChoose = "btn_grey";
    screen->Color_Choose = kWhite;
    screen->Color_NoChoose = kDim;

    // The options of each tab fill rows of three from the top of its content.
    for (bool isNovice : {true, false}) {
        // Both panels cover the same area and are left switched on here, so the screen has to hide
        // the one whose tab is not chosen. Three options of 310 take 930 of the 1000 width,
        // leaving 70 for the gaps.
        UiNode tabPanel = in.Rect(isNovice ? "NovicePanel" : "NoLimitPanel", 1000, 440).At(0, -150);
        UiNode content = tabPanel.Inside().Rect("Content", 1000, 440);
        (isNovice ? screen->NovicePanel : screen->NoLimitPanel) = tabPanel.Object();
        (isNovice ? screen->NoviceContent : screen->NolimitContent) = content.Object();
    }

    // Starts with the inactive art, as no option is selected yet at this point.
    UiNode withdraw =
        in.Button("WithdrawalBtn", WithdrawalSprites::kWithdrawInactive).Size(640, 150).At(0, -560);
    screen->WithdrawalBtn = withdraw.Get<Button>();
    screen->WithdrawImg = withdraw.Get<UiImage>();
    UiBuilder inWithdraw = withdraw.Inside();
    // FjbeansObj and WithdrawObj both stretch over the whole button, so their texts would overlap
    // if both were on. The build leaves only WithdrawObj on.
    UiNode fjbeans = inWithdraw.Rect("FjbeansObj").Stretch().Active(false);
    fjbeans.Inside().Text("Text", "立即提现", 54, kWhite).At(0, 20).Get<Text>()->bold = true;
    fjbeans.Inside().Text("Sub", "新人专享 · 秒到账", 30, kWhite).At(0, -38);
    screen->FjbeansObj = fjbeans.Object();
    UiNode plain = inWithdraw.Rect("WithdrawObj").Stretch();
    plain.Inside().Text("Text", "立即提现", 56, kWhite).Get<Text>()->bold = true;
    screen->WithdrawObj = plain.Object();

    // What the last withdrawal spent and left: kept for the service's layout, not shown.
    UiNode ledger = in.Rect("Ledger", 600, 60).At(0, -680).Active(false);
    // The texts exist although their parent is hidden, so the Spend and Balance fields are set and
    // can be written to.
    screen->Spend = ledger.Inside().Text("Spend", "0", 30, kDim).Get<Text>();
    screen->Balance = ledger.Inside().Text("Balance", "0", 30, kDim).Get<Text>();

    in.Text("Rules", "提现需先绑定微信 · 新人专享档位次数有限 · 到账以微信通知为准", 30, kDim).At(0, -720);

    // The inactive parent keeps the templates out of sight; they serve only as originals for the
    // options in the two tabs.
    UiNode templates = in.Rect("Templates").Active(false);
    UiBuilder inTemplates = templates.Inside();
    screen->NoviceGearItem = GearTemplate(inTemplates, "NoviceGearItem");
    screen->NolimitGearItem = GearTemplate(inTemplates, "NolimitGearItem");

    // The finished panel is left switched off, so building it does not show it.
    panel.Active(false);
    return screen;
}

// One record row: its mark, the amount over the status text, the date on the right.
GameObject* RecordTemplate(UiBuilder& ui) {
    // Builds the hidden original of a record row. It is anchored at its parent's top-left corner,
    // and its size must agree with the cellWidth and cellHeight set in RecordsScreen.
    UiNode row = ui.Image("RecordItem", WithdrawalSprites::kRecordRow, 960, 170).Anchor(0, 1).Active(false);
    auto* item = row.Object()->AddComponent<RecordItem>();
    UiBuilder in = row.Inside();
    // Each entry names the RecordItem field that receives its mark, so a single loop can build the
    // three and store them.
    const struct {
        const char* name;
        const char* sprite;
        Ref<GameObject> RecordItem::*field;
    } marks[] = {{"Status_1", WithdrawalSprites::kRecordStatus1, &RecordItem::Status_1},
                 {"Status_6", WithdrawalSprites::kRecordStatus6, &RecordItem::Status_6},
                 {"Status_2", WithdrawalSprites::kRecordStatus2, &RecordItem::Status_2}};
    // The marks share one spot and start hidden: a row shows none until its status is applied, and
    // only one should be on at a time.
    for (const auto& mark : marks)
        item->*mark.field =
            in.Image(mark.name, mark.sprite, 80, 80).Anchor(0, 0.5f).At(30, 0).Active(false).Object();
    // Starts at 140, clear of the mark, which ends at 30 + 80 = 110, and ends at 560. The date's
    // box begins at 960 - 30 - 320 = 610, so the two do not meet.
    UiNode amount = in.Text("Amount", "+0元", 52, kGold).Size(420, 70).Anchor(0, 0.5f).At(140, 28);
    amount.Get<Text>()->bold = true;
    amount.Get<Text>()->align = TextAlign::Left;
    item->amount = amount.Get<Text>();
    UiNode msg = in.Text("Msg", "", 34, kDim).Size(420, 50).Anchor(0, 0.5f).At(140, -36);
    msg.Get<Text>()->align = TextAlign::Left;
    item->msg = msg.Get<Text>();
    // The height of 110 leaves room for two lines, the date above the time.
    UiNode date = in.Text("Date", "", 32, kWhite).Size(320, 110).Anchor(1, 0.5f).At(-30, 0);
    date.Get<Text>()->align = TextAlign::Right;
    item->date = date.Get<Text>();
    return row.Object();
}

// The records screen: the title bar, then the list's background down to the bottom of
// the screen, holding the recycling list.
RedpacketWithdrawalRecordUI* RecordsScreen(GameObject& canvas) {
    UiBuilder ui(canvas);
    UiNode panel = ui.Panel(RedpacketWithdrawalRecordUI::NAME, kBackdrop);
    auto* screen = panel.Object()->AddComponent<RedpacketWithdrawalRecordUI>();
    UiBuilder in = panel.Inside();
    screen->CloseBtn =
        in.Button("CloseBtn", "btn_grey", "返回", 40).Size(180, 84).Anchor(0, 1).At(30, -10).Get<Button>();
    in.Text("Title", "提现记录", 56, kWhite).Size(600, 104).Anchor(0.5f, 1).Get<Text>()->bold = true;

    // The offset of 104 equals the title's height, so the background begins right below the bar.
    UiNode background = in.Image("ListBG", "", 1020, 920, kListBackdrop).Anchor(0.5f, 1).At(0, -104);
    screen->RTListBG = &background.Rect();
    // Stretched with a margin of 20 on each side, the list follows the background when its size
    // changes: 1020 by 920 outside gives 980 by 880 inside.
    UiNode view = background.Inside().ScrollView("List", 980, 880).Stretch(20, 20, 20, 20);
    auto* grid = view.Object()->AddComponent<UIDynamic>();
    grid->scrollRect = view.Get<ScrollRect>();
    grid->content = view.Get<ScrollRect>()->content;
    UiBuilder inView = view.Inside();
    // The template hangs under the view and not under the scrolled content, which keeps it apart
    // from the rows made from it.
    grid->goItemPrefab = RecordTemplate(inView);
    grid->cellWidth = 960;
    grid->cellHeight = 170;
    grid->hegithSpace = 16;
    // With the gap of 16 a row takes 170 + 16 = 186, so twelve cover 2232 pixels. Smaller cells or
    // a taller view call for a larger count.
    grid->viewCount = 12;  // a tall screen shows about ten rows
    screen->content = grid;
    // A child of the background and not of the list, so it does not scroll with the rows.
    screen->EmptyTip = background.Inside().Text("EmptyTip", "暂无提现记录", 44, kDim).Active(false).Object();

    panel.Active(false);
    return screen;
}

}  // namespace

void Build(GameObject& canvas, UIManager& panels) {
    // Being in UIList is also what lets FindPanel in the automation code reach these screens by
    // their type.
    panels.UIList.push_back(WithdrawalScreen(canvas));
    panels.UIList.push_back(RecordsScreen(canvas));
}

}  // namespace WithdrawalPanels
