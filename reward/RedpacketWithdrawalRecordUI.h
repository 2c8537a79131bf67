#pragma once
// The withdrawal records screen: the player's past withdrawals as the service last
// reported them. Opening it shows the records known so far at once and asks the service
// again; the answer (a withdraw_record message) replaces the list, also while the screen
// is closed. An answer without records keeps the old list.
//
// The list is a recycling grid: only the rows in view exist, reused as the list scrolls.
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "reward/bridge/WithdrawRecordResponse.h"
#include "ui/UIBase.h"
#include "ui/UIDynamic.h"

class RedpacketWithdrawalRecordUI : public UIBaseOf<RedpacketWithdrawalRecordUI> {
public:
    static constexpr const char* NAME = "RedpacketWithdrawalRecordUI";

    // Set by the scene.
    platform::Ref<platform::Button> CloseBtn;
    platform::Ref<UIDynamic> content;
    platform::Ref<platform::RectTransform> RTListBG;
    // "No records yet", shown while the list is empty.
    platform::Ref<platform::GameObject> EmptyTip;

    // The records last received; kept for the whole run, whether the screen is open or not.
    inline static std::vector<WithdrawRecordData> RecordDataList;
    inline static const platform::GlobalReset RecordDataListReset_{
        "RedpacketWithdrawalRecordUI::RecordDataList", [] { RecordDataList.clear(); }};
    // The screen's list refresh, once the screen has been opened.
    inline static std::function<void()> UpdateContentListFunc;
    inline static const platform::GlobalReset UpdateContentListFuncReset_{
        "RedpacketWithdrawalRecordUI::UpdateContentListFunc", [] { UpdateContentListFunc = nullptr; }};

    void Init() override;
    void Open() override;
    // Keeps the list and the refresh.
    void Close() override {}
    void OnDestroy() override;
    void DeclareRefs(platform::RefList& refs) override;

    // A withdraw_record answer with code 0: its records replace the list, unless it has none.
    static void UpdateWithdrawRecordData(const WithdrawRecordResponse& response);
    void UpdateContentList();
    void Btn_Close();
    // The grid's row filler.
    void UpdateItem(platform::GameObject* item, int index);

    // The list background's height on a screen `canvasHeight` high: all of it below the
    // title bar, and never less than 920.
    static float ListBackgroundHeight(float canvasHeight);
    // Forgets the records and the refresh (a fresh run, a test).
    static void ResetStatics();

private:
    void GetRecordData();
    void ResizeListBackground();
};
