#include "service/LocalPageOverlay.h"

#include <string>

#include "platform/widgets/UiBuilder.h"
#include "service/StandIn.h"

namespace service {

using namespace platform;

LocalPageOverlay* LocalPageOverlay::Create() {
    UiNode root = UiBuilder::MakeCanvas(kObjectName, kSortingOrder);
    auto* overlay = root.Object()->AddComponent<LocalPageOverlay>();
    UiBuilder ui(*root.Object());
    // Opaque, and it catches the pointer: the page covers the game as the phone's does.
    UiNode page = ui.Panel("Page", Color(0.55f, 0.08f, 0.1f, 1)).Active(false);
    UiBuilder in = page.Inside();
    in.Text("Title", "每日红包", 84, Color(1, 0.9f, 0.55f)).At(0, 420);
    in.Text("Caption", "今日可领取", 48, Color(1, 1, 1)).At(0, 200);
    UiNode amount = in.Text("Amount", "", 150, Color(1, 0.85f, 0.3f)).At(0, 40);
    in.Text("Hint", "每天打开都有红包，金额可直接提现", 38, Color(1, 0.85f, 0.8f)).At(0, -110);
    in.Button("Withdraw", "btn_orange", "去提现", 56)
        .Size(440, 140)
        .At(0, -320)
        .OnClick(overlay, &LocalPageOverlay::Withdraw);
    in.Button("Close", "btn_grey", "关闭", 52)
        .Size(360, 130)
        .Anchor(1, 1)
        .At(-40, -60)
        .OnClick(overlay, &LocalPageOverlay::Close);
    overlay->page = page.Object();
    overlay->amount = amount.Get<Text>();
    GameObject::DontDestroyOnLoad(root.Object());
    return overlay;
}

void LocalPageOverlay::OnUpdate() {
    const bool open = StandIn::IsDailyBonusPageOpen();
    // Goes on only when the state has changed, so the amount is filled in once per opening and
    // stays as it is while the page is shown.
    if (!page || page->ActiveSelf() == open) return;
    page->SetActive(open);
    if (open && amount) amount->text = StandIn::DailyBonusAmount() + " 元";
}

void LocalPageOverlay::Close() {
    StandIn::CloseDailyBonusPage();
}

void LocalPageOverlay::Withdraw() {
    StandIn::CloseDailyBonusPage();
    StandIn::OpenWithdrawPage();
}

void LocalPageOverlay::DeclareRefs(RefList& refs) {
    refs(page);
    refs(amount);
}

}  // namespace service
