/*
 * Shows the daily bonus entry with its amount and opens the bonus page on a tap. Init reads the
 * saved guide flag and asks the service whether the entry may show; ShowItem relies on that
 * answer, so it must come after.
 */
#include "reward/RedpacketMainUI_DailyBonus.h"

#include "platform/foundation/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "reward/SdkParams.h"
#include "reward/bridge/RedpacketSDKManager.h"

void RedpacketMainUI_DailyBonus::Init() {
    if (Btn_Item) Btn_Item->onClick.Add(this, &RedpacketMainUI_DailyBonus::OnClick);
    _hasCompletedGuide = platform::Prefs().GetInt(kGuideKey) != 0;
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    _showBonus = bridge && bridge->isBonusShow();
    platform::Log::Debug(std::string("是否显示分红 = ") + (_showBonus ? "True" : "False"));
}

void RedpacketMainUI_DailyBonus::ShowItem(bool completeGuide) {
    if (!_showBonus) {
        if (ItemRoot) ItemRoot->SetActive(false);
        return;
    }
    // The amount is fetched anew on each showing; without a bridge the old text stays.
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    if (Txt_Num && bridge) Txt_Num->text = bridge->getBonusAmount();
    if (ItemRoot) ItemRoot->SetActive(true);
    if (Animator) Animator->Play(completeGuide ? "idle_nohand" : "idle");
}

void RedpacketMainUI_DailyBonus::OnClick() {
    // Only the first tap writes the flag, before the page is asked for, so the guide counts as
    // done even if there is no SdkParams to open it.
    if (!_hasCompletedGuide) {
        _hasCompletedGuide = true;
        platform::Prefs().SetInt(kGuideKey, 1);
        if (Animator) Animator->Play("idle_nohand");
    }
    if (SdkParams* params = SdkParams::Instance()) params->ShowDailyBonusPage();
}

void RedpacketMainUI_DailyBonus::DeclareRefs(platform::RefList& refs) {
    refs(ItemRoot);
    refs(Animator);
    refs(Btn_Item);
    refs(Txt_Num);
}
