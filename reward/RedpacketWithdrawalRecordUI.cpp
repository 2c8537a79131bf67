/*
 * Shows the list of past withdrawals and keeps it in static storage, so that an answer can be
 * stored whether or not a screen exists. Open sends the request and draws what is already known;
 * UpdateWithdrawRecordData later swaps the list and calls the static refresh function, which Init
 * points at this screen. The grid then asks UpdateItem to fill its rows by index.
 */
#include "reward/RedpacketWithdrawalRecordUI.h"

#include <algorithm>

#include "platform/core/CloneMap.h"
#include "platform/foundation/Log.h"
#include "platform/widgets/Canvas.h"
#include "reward/RecordItem.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "ui/UIManager.h"

namespace {

constexpr float kTitleBarHeight = 104;
constexpr float kSmallestListHeight = 920;

}  // namespace

float RedpacketWithdrawalRecordUI::ListBackgroundHeight(float canvasHeight) {
    // A canvas 1920 high gives 1816; one 1000 high would give 896 and is raised to 920.
    return std::max(kSmallestListHeight, canvasHeight - kTitleBarHeight);
}

void RedpacketWithdrawalRecordUI::ResetStatics() {
    RecordDataList.clear();
    UpdateContentListFunc = nullptr;
}

void RedpacketWithdrawalRecordUI::Init() {
    UIBase::Init();
    ResizeListBackground();
    // Both lambdas below hold this Ref and test it before use, since the grid and the static
    // function can outlive the screen.
    platform::Ref<RedpacketWithdrawalRecordUI> self(this);
    if (content) {
        content->UpdateItem = [self](platform::GameObject* item, int index) {
            if (self) self->UpdateItem(item, index);
        };
    }
    if (CloseBtn) CloseBtn->onClick.Add(this, &RedpacketWithdrawalRecordUI::Btn_Close);
    UpdateContentListFunc = [self] {
        if (self) self->UpdateContentList();
    };
}

void RedpacketWithdrawalRecordUI::ResizeListBackground() {
    if (!RTListBG) return;
    // The canvas is reached through this object's own RectTransform; lacking either one, the
    // background keeps the height it has.
    const platform::Canvas* canvas = gameObject().GetComponent<platform::RectTransform>()
                                         ? gameObject().GetComponent<platform::RectTransform>()->GetCanvas()
                                         : nullptr;
    if (!canvas) {
        platform::Log::Error("RedpacketWithdrawalRecordUI: not on a canvas; the list keeps its size");
        return;
    }
    RTListBG->sizeDelta.y = ListBackgroundHeight(canvas->Size().y);
}

void RedpacketWithdrawalRecordUI::Open() {
    UIBase::Open();
    GetRecordData();
    UpdateContentList();
}

void RedpacketWithdrawalRecordUI::Btn_Close() {
    if (UIManager* panels = UIManager::Instance()) panels->Close(NAME);
}

void RedpacketWithdrawalRecordUI::OnDestroy() {
    // A list refresh must never reach a screen that is gone.
    if (UpdateContentListFunc) UpdateContentListFunc = nullptr;
}

void RedpacketWithdrawalRecordUI::GetRecordData() {
    if (RedpacketSDKManager* bridge = RedpacketSDKManager::Instance())
        bridge->getWithdrawRecord(0);
    else
        platform::Log::Error("RedpacketWithdrawalRecordUI: no reward service bridge (no \"Bootrap\" object)");
}

void RedpacketWithdrawalRecordUI::UpdateWithdrawRecordData(const WithdrawRecordResponse& response) {
    if (response.data.empty()) return;
    RecordDataList = response.data;
    // Runs after the assignment because the refresh reads the new size. The function is empty
    // before Init and after OnDestroy; the records are then only stored, and the next Open draws
    // them.
    if (UpdateContentListFunc) UpdateContentListFunc();
}

void RedpacketWithdrawalRecordUI::UpdateContentList() {
    if (content) content->Init(static_cast<int>(RecordDataList.size()));
    if (EmptyTip) EmptyTip->SetActive(RecordDataList.empty());
}

void RedpacketWithdrawalRecordUI::UpdateItem(platform::GameObject* item, int index) {
    RecordItem* row = item ? item->GetComponent<RecordItem>() : nullptr;
    // An index outside the current list, or an item without a RecordItem, leaves the row
    // untouched.
    if (!row || index < 0 || index >= static_cast<int>(RecordDataList.size())) return;
    row->InitItem(RecordDataList[index]);
}

void RedpacketWithdrawalRecordUI::DeclareRefs(platform::RefList& refs) {
    refs(CloseBtn);
    refs(content);
    refs(RTListBG);
    refs(EmptyTip);
}
