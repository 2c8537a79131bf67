#pragma once
// The withdrawal screen: the bean balance and its money value, the account binding, and
// the service's withdrawal options in two tabs, novice (limited uses) and no limit. The
// player picks an option and withdraws; the service decides and answers with a
// `withdraw` message, whose text the receiver shows. Only two rules are the screen's:
// an option must be selected, and a used-up novice option can be neither selected nor
// withdrawn. Balance and binding are the service's to check.
//
// Opened by name from the reward HUD's withdrawal button and by the service's
// open_withdraw_page message; opening it turns the withdrawal red dot off.
//
//   Open       clears, fetches the options, shows balance, binding, a tab, the button
//   ShowTab    the tab's option buttons (made on demand, kept), its default selection
//   OnSelect   remembers the option's index for its tab, re-looks the tab's buttons
//   OnWithdrawCallBack  with `refresh`, fetches again and shows the same tab
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "reward/GearItem.h"
#include "reward/bridge/WithdrawCallBackData.h"
#include "reward/bridge/WithdrawConfigResponse.h"
#include "ui/UIBase.h"

class RedpacketWithdrawalUI : public UIBaseOf<RedpacketWithdrawalUI> {
public:
    static constexpr const char* NAME = "RedpacketWithdrawalUI";

    // Set by the scene.
    platform::Ref<platform::Button> CloseBtn, WxBindBtn, WxBindedBtn, WithdrawalBtn, NoLimitBtn, NoviceBtn;
    platform::Ref<platform::UiImage> ImgNoLimit, ImgNovice;
    platform::Ref<platform::Text> TextNoLimit, TextNovice;
    std::string Sprite_Choose, Sprite_NoChoose;
    platform::Color Color_Choose{1, 1, 1, 1}, Color_NoChoose{1, 1, 1, 1};
    platform::Ref<platform::Button> WithdrawalRecordBtn;
    platform::Ref<platform::Text> CoinNum, RmbNum;
    platform::Ref<platform::GameObject> NovicePanel, NoLimitPanel;
    platform::Ref<platform::Text> Spend, Balance;
    platform::Ref<platform::GameObject> NolimitGearItem, NoviceGearItem;
    platform::Ref<platform::GameObject> NolimitContent, NoviceContent;
    platform::Ref<platform::GameObject> FjbeansObj, WithdrawObj;
    platform::Ref<platform::UiImage> WithdrawImg;

    std::optional<WithdrawConfigResponse> _withdrawConfig;
    std::vector<WithdrawData> _nolimitWithdrawDatas, _noviceWithdrawDatas;
    std::optional<WithdrawData> _currentWithdrawData;
    std::vector<platform::Ref<GearItem>> _noviceitems, _nolimititems;
    bool isnovicePanel = true;
    float _balance = 0;
    int _noviceDefaultIndex = 0;
    int _nolimitDefaultIndex = 0;

    void Init() override;
    void Open() override;
    void Close() override;
    void DeclareRefs(platform::RefList& refs) override;

    void OnWithdrawCallBack(const WithdrawCallBackData& data);
    void OnWxbindCallBack(const WxbindData& data);
    void UpdateBeans(int32_t count);

    // The selection handler of every option button.
    void OnSelect(const WithdrawData& data);

    // Button handlers.
    void Btn_Close();
    void Btn_WxBind();
    void Btn_Withdraw();
    void Btn_NoLimit();
    void Btn_Novice();
    void Btn_WithdrawalRecord();

    // Where the option button `index` of a tab sits in its content: three to a row.
    static platform::Vec2 GearPosition(int index);

private:
    void FetchOptions();
    void RefreshBalance();
    void RefreshBinding();
    void ChooseTab();
    void ShowTab(bool novice);
    void RefreshWithdrawBtn();
    void Unsubscribe();
};
