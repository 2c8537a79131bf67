/*
 * Lets the player pick a withdrawal option from one of two tabs and sends its id to the service.
 * Open and each refreshing answer go the same way: FetchOptions splits the options by type,
 * ShowTab builds and fills the buttons, and RefreshWithdrawBtn redraws the button from
 * _currentWithdrawData. That field is the shared selection: OnSelect sets it, a tab with nothing
 * to take clears it, and Btn_Withdraw acts on it alone. Subscriptions last from Open to Close,
 * while the button handlers are wired once in Init.
 */
#include "reward/RedpacketWithdrawalUI.h"

#include <string>

#include "ads_analytics/GameAnalyticMgr.h"
#include "platform/core/CloneMap.h"
#include "platform/foundation/Log.h"
#include "platform/widgets/RectTransform.h"
#include "reward/MoneyText.h"
#include "reward/TQSdkCallback.h"
#include "reward/WithdrawalSprites.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "shell/services/PlayerData.h"
#include "ui/CommonFunction.h"
#include "ui/UIManager.h"

namespace {

// The values of WithdrawData::type that the screen sorts by.
constexpr int kNovice = 1;
constexpr int kNoLimit = 2;
// A float, so the balance keeps its fraction: 12500 beans make 1.25.
constexpr float kBeansPerYuan = 10000;

constexpr int kGearsPerRow = 3;
constexpr float kGearColumnStep = 330;
constexpr float kGearRowStep = 210;

RedpacketSDKManager* Bridge() {
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    if (!bridge)
        platform::Log::Error("RedpacketWithdrawalUI: no reward service bridge (no \"Bootrap\" object)");
    return bridge;
}

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void RedpacketWithdrawalUI::Init() {
    UIBase::Init();
    if (CloseBtn) CloseBtn->onClick.Add(this, &RedpacketWithdrawalUI::Btn_Close);
    if (WxBindBtn) WxBindBtn->onClick.Add(this, &RedpacketWithdrawalUI::Btn_WxBind);
    if (WithdrawalBtn) WithdrawalBtn->onClick.Add(this, &RedpacketWithdrawalUI::Btn_Withdraw);
    if (NoLimitBtn) NoLimitBtn->onClick.Add(this, &RedpacketWithdrawalUI::Btn_NoLimit);
    if (NoviceBtn) NoviceBtn->onClick.Add(this, &RedpacketWithdrawalUI::Btn_Novice);
    if (WithdrawalRecordBtn)
        WithdrawalRecordBtn->onClick.Add(this, &RedpacketWithdrawalUI::Btn_WithdrawalRecord);
}

void RedpacketWithdrawalUI::Open() {
    UIBase::Open();
    // Neutral values first: if the fetch below brings no options, these stay on screen instead of
    // those from an earlier opening.
    SetText(CoinNum, "0");
    SetText(RmbNum, MoneyText::N2(0) + "元");
    if (WxBindBtn) WxBindBtn->gameObject().SetActive(true);
    if (WxBindedBtn) WxBindedBtn->gameObject().SetActive(false);
    SetActive(NoLimitPanel, false);
    SetText(Spend, "0");
    SetText(Balance, "0");
    isnovicePanel = true;

    _withdrawConfig.reset();
    _currentWithdrawData.reset();

    FetchOptions();
    if (_withdrawConfig) {
        RefreshBalance();
        RefreshBinding();
        ChooseTab();
        // Needed even after ShowTab, which can clear the selection without redrawing the withdraw
        // button.
        RefreshWithdrawBtn();
    }

    // Removed first: opening an open screen again must not subscribe twice.
    Unsubscribe();
    TQSdkCallback::OnWithdrawCallBack.Add(this, &RedpacketWithdrawalUI::OnWithdrawCallBack);
    TQSdkCallback::OnWxbindCallBack.Add(this, &RedpacketWithdrawalUI::OnWxbindCallBack);
    PlayerData::Instance().OnBeansChange.Add(this, &RedpacketWithdrawalUI::UpdateBeans);

    PlayerData::Instance().UpdateRedpackedPointState(false);
    GameAnalyticMgr::cashPopOpen();
}

void RedpacketWithdrawalUI::Close() {
    UIBase::Close();
    // Once closed, the screen no longer hears of bean or binding changes; the next Open fetches
    // everything anew.
    Unsubscribe();
    GameAnalyticMgr::cashPopClose();
}

// Must name the same three handlers that Open adds; one missing here would be called twice after a
// second Open and would go on being called after Close.
void RedpacketWithdrawalUI::Unsubscribe() {
    TQSdkCallback::OnWithdrawCallBack.Remove(this, &RedpacketWithdrawalUI::OnWithdrawCallBack);
    TQSdkCallback::OnWxbindCallBack.Remove(this, &RedpacketWithdrawalUI::OnWxbindCallBack);
    PlayerData::Instance().OnBeansChange.Remove(this, &RedpacketWithdrawalUI::UpdateBeans);
}

void RedpacketWithdrawalUI::FetchOptions() {
    RedpacketSDKManager* bridge = Bridge();
    _withdrawConfig = bridge ? bridge->getNewWithdrawConfig() : std::nullopt;
    // Cleared before the check, so a failed fetch leaves no options from the previous answer in
    // the tabs.
    _noviceWithdrawDatas.clear();
    _nolimitWithdrawDatas.clear();
    if (!_withdrawConfig) return;
    // The service's order is kept within each tab, but the indexes are the tab's own: types 1, 2,
    // 1 give novice options 0 and 1 and no-limit option 0. Options of another type are left out.
    for (const WithdrawData& option : _withdrawConfig->withdrawConfigs) {
        if (option.type == kNovice) _noviceWithdrawDatas.push_back(option);
        if (option.type == kNoLimit) _nolimitWithdrawDatas.push_back(option);
    }
}

void RedpacketWithdrawalUI::RefreshBalance() {
    RedpacketSDKManager* bridge = Bridge();
    const int32_t beans = bridge ? bridge->getBeansAmount() : 0;
    SetText(CoinNum, std::to_string(beans));
    _balance = static_cast<float>(beans) / kBeansPerYuan;
    SetText(RmbNum, MoneyText::N2(_balance) + "元");
}

void RedpacketWithdrawalUI::RefreshBinding() {
    RedpacketSDKManager* bridge = Bridge();
    // Without a bridge the account counts as not bound, and the bind button shows.
    const bool bound = bridge && bridge->isWXBind();
    if (WxBindBtn) WxBindBtn->gameObject().SetActive(!bound);
    if (WxBindedBtn) WxBindedBtn->gameObject().SetActive(bound);
}

void RedpacketWithdrawalUI::ChooseTab() {
    // The novice tab wins while at least one of its options has uses left: residues 0 and 2 open
    // it, 0 and 0 lead to the no-limit tab.
    for (const WithdrawData& option : _noviceWithdrawDatas) {
        if (option.residue > 0) {
            ShowTab(true);
            return;
        }
    }
    ShowTab(false);
}

platform::Vec2 RedpacketWithdrawalUI::GearPosition(int index) {
    const int column = index % kGearsPerRow;
    const int row = index / kGearsPerRow;
    // Columns are centred on x = 0 and rows go downwards: index 0 sits at (-330, 0), index 4 at
    // (0, -210).
    return {(column - 1) * kGearColumnStep, -row * kGearRowStep};
}

void RedpacketWithdrawalUI::ShowTab(bool novice) {
    const std::vector<WithdrawData>& datas = novice ? _noviceWithdrawDatas : _nolimitWithdrawDatas;
    // A tab without options is not switched to; the tab shown before stays, along with its
    // selection.
    if (datas.empty()) return;

    if (ImgNovice) ImgNovice->sprite = novice ? Sprite_Choose : Sprite_NoChoose;
    if (TextNovice) TextNovice->color = novice ? Color_Choose : Color_NoChoose;
    if (ImgNoLimit) ImgNoLimit->sprite = novice ? Sprite_NoChoose : Sprite_Choose;
    if (TextNoLimit) TextNoLimit->color = novice ? Color_NoChoose : Color_Choose;
    SetActive(NovicePanel, novice);
    SetActive(NoLimitPanel, !novice);
    // Set before an option is selected below, since OnSelect uses this flag to choose the list,
    // the buttons and the remembered index.
    isnovicePanel = novice;

    std::vector<platform::Ref<GearItem>>& items = novice ? _noviceitems : _nolimititems;
    const platform::Ref<platform::GameObject>& gearTemplate = novice ? NoviceGearItem : NolimitGearItem;
    const platform::Ref<platform::GameObject>& content = novice ? NoviceContent : NolimitContent;
    // Buttons are only ever added: with 2 made and 5 options, 3 more are created. Later visits to
    // the tab reuse them.
    while (items.size() < datas.size()) {
        platform::GameObject* copy = CommonFunction::InstantiateGameObject(
            gearTemplate.Get(), content ? &content->transform() : nullptr);
        GearItem* gear = copy ? copy->GetComponent<GearItem>() : nullptr;
        // Stops the loop, because items would not grow and the condition would stay true. The copy
        // is destroyed so that it does not linger in the content.
        if (!gear) {
            platform::Log::Error(
                "RedpacketWithdrawalUI: the option template has no GearItem; options not shown");
            if (copy) platform::GameObject::Destroy(copy);
            break;
        }
        // Each copy by its place, from 1: a script reaches "NoviceGearItem2" as a player
        // reaches the second option.
        copy->SetName(gearTemplate->Name() + std::to_string(items.size() + 1));
        // items.size() is still the new button's index here, as the button is appended only at the
        // end of the loop.
        if (auto* rect = copy->GetComponent<platform::RectTransform>())
            rect->anchoredPosition = GearPosition(static_cast<int>(items.size()));
        gear->Event_Select = [self = platform::Ref<RedpacketWithdrawalUI>(this)](const WithdrawData& data) {
            if (self) self->OnSelect(data);
        };
        items.emplace_back(gear);
    }
    // Buttons left over from a longer list are hidden, not destroyed: with 5 buttons and 3
    // options, those at 3 and 4 go dark.
    for (size_t i = datas.size(); i < items.size(); ++i)
        if (items[i]) items[i]->gameObject().SetActive(false);
    // There can be fewer buttons than options when the template failed above, so the code below
    // stays within the shorter of the two.
    const size_t shown = std::min(items.size(), datas.size());
    for (size_t i = 0; i < shown; ++i) {
        if (!items[i]) continue;
        items[i]->gameObject().SetActive(true);
        // Filled again on each call, since a button may have held a different option before the
        // last fetch.
        items[i]->InitItem(datas[i]);
    }

    // The remembered option, when it is still there (the service may have shortened the
    // list since): otherwise the first one that can be taken.
    int selected = -1;
    if (novice) {
        const int remembered = _noviceDefaultIndex;
        // Index 0 is also the initial value, so it goes to the search below, which tries option 0
        // first and gives the same result if that one has uses left.
        if (remembered != 0 && remembered < static_cast<int>(shown) && datas[remembered].residue > 0) {
            selected = remembered;
        } else {
            for (size_t i = 0; i < shown; ++i) {
                // Residues 0, 0, 3 select index 2, which is then remembered for the next visit.
                if (datas[i].residue > 0) {
                    selected = static_cast<int>(i);
                    _noviceDefaultIndex = selected;
                    break;
                }
            }
        }
    } else if (shown > 0) {
        // Residue plays no part in this tab; a remembered index past the end of a shortened list
        // falls back to 0.
        selected = _nolimitDefaultIndex >= 0 && _nolimitDefaultIndex < static_cast<int>(shown)
                       ? _nolimitDefaultIndex
                       : 0;
    }
    if (selected >= 0 && items[selected]) {
        items[selected]->OnSelect();
        return;
    }
    // Nothing here can be taken: the option of the other tab must not stay selected
    // behind this one, or withdraw would take an option the player does not see.
    _currentWithdrawData.reset();
}

void RedpacketWithdrawalUI::OnSelect(const WithdrawData& data) {
    const std::vector<WithdrawData>& datas = isnovicePanel ? _noviceWithdrawDatas : _nolimitWithdrawDatas;
    int& defaultIndex = isnovicePanel ? _noviceDefaultIndex : _nolimitDefaultIndex;
    // The index is found by id because the handler receives only the option's data. Should two
    // options share an id, the later index is remembered.
    for (size_t i = 0; i < datas.size(); ++i)
        if (datas[i].id == data.id) defaultIndex = static_cast<int>(i);
    // A copy, so the selection does not depend on the option lists, which FetchOptions clears and
    // refills.
    _currentWithdrawData = data;
    // Every button of the tab gets the chosen id, so the one selected before can drop its
    // highlight as well.
    for (const platform::Ref<GearItem>& item : isnovicePanel ? _noviceitems : _nolimititems)
        if (item) item->UpdateBG(data.id);
    RefreshWithdrawBtn();
}

void RedpacketWithdrawalUI::RefreshWithdrawBtn() {
    if (_currentWithdrawData) {
        if (WithdrawImg) WithdrawImg->sprite = WithdrawalSprites::kWithdrawActive;
        // The two objects are alternatives: a novice option shows FjbeansObj, a no-limit option or
        // no selection shows WithdrawObj.
        const bool novice = _currentWithdrawData->type == kNovice;
        SetActive(FjbeansObj, novice);
        SetActive(WithdrawObj, !novice);
        return;
    }
    SetActive(FjbeansObj, false);
    SetActive(WithdrawObj, true);
    if (WithdrawImg) WithdrawImg->sprite = WithdrawalSprites::kWithdrawInactive;
}

void RedpacketWithdrawalUI::OnWithdrawCallBack(const WithdrawCallBackData& data) {
    if (!data.refresh) return;
    FetchOptions();
    if (!_withdrawConfig) return;
    // Dropped before ShowTab, which returns early on an empty tab and would otherwise leave the
    // option from the old answer selected.
    _currentWithdrawData.reset();
    RefreshBalance();
    RefreshBinding();
    // Stays on the player's current tab instead of calling ChooseTab, so a refresh does not switch
    // tabs even when the last novice option has been used up.
    ShowTab(isnovicePanel);
    RefreshWithdrawBtn();
}

void RedpacketWithdrawalUI::OnWxbindCallBack(const WxbindData&) {
    // The message's data is not read; the bridge is asked for the binding state.
    RefreshBinding();
}

void RedpacketWithdrawalUI::UpdateBeans(int32_t) {
    // The count is not trusted on its own: the service is asked again.
    RefreshBalance();
}

void RedpacketWithdrawalUI::Btn_Close() {
    if (UIManager* panels = UIManager::Instance()) panels->Close(NAME);
}

void RedpacketWithdrawalUI::Btn_WxBind() {
    // The buttons do not change here; they follow when OnWxbindCallBack arrives.
    if (RedpacketSDKManager* bridge = Bridge()) bridge->wxBind();
}

void RedpacketWithdrawalUI::Btn_Withdraw() {
    if (!_currentWithdrawData) return;
    // Checked again here because OnSelect accepts whatever option it is given. A no-limit option
    // passes whatever its residue.
    if (_currentWithdrawData->type == kNovice && _currentWithdrawData->residue <= 0) return;
    if (RedpacketSDKManager* bridge = Bridge()) bridge->withdraw(_currentWithdrawData->id);
}

void RedpacketWithdrawalUI::Btn_NoLimit() {
    ShowTab(false);
    // ShowTab may have left no selection, and the withdraw button must then change to its inactive
    // look.
    RefreshWithdrawBtn();
}

void RedpacketWithdrawalUI::Btn_Novice() {
    ShowTab(true);
    RefreshWithdrawBtn();
}

void RedpacketWithdrawalUI::Btn_WithdrawalRecord() {
    if (UIManager* panels = UIManager::Instance()) panels->Open("RedpacketWithdrawalRecordUI");
}

void RedpacketWithdrawalUI::DeclareRefs(platform::RefList& refs) {
    // A braced list needs pointers of one type, hence one loop per widget type; a new reference
    // belongs in the loop of its own type.
    for (auto* ref :
         {&CloseBtn, &WxBindBtn, &WxBindedBtn, &WithdrawalBtn, &NoLimitBtn, &NoviceBtn, &WithdrawalRecordBtn})
        refs(*ref);
    refs(ImgNoLimit);
    refs(ImgNovice);
    refs(WithdrawImg);
    for (auto* ref : {&TextNoLimit, &TextNovice, &CoinNum, &RmbNum, &Spend, &Balance}) refs(*ref);
    for (auto* ref : {&NovicePanel, &NoLimitPanel, &NolimitGearItem, &NoviceGearItem, &NolimitContent,
                      &NoviceContent, &FjbeansObj, &WithdrawObj})
        refs(*ref);
}
