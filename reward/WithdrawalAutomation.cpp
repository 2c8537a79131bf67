/*
 * Turns the state of the two withdrawal screens into JSON. WithdrawalSection and RecordsSection
 * each look up their screen with FindPanel, read its widgets and fields, and change nothing. A
 * screen that is not found gives a null section, while a missing text within a found screen reads
 * as an empty string.
 */
#include "reward/WithdrawalAutomation.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/StateSections.h"
#include "reward/RecordItem.h"
#include "reward/RedpacketWithdrawalRecordUI.h"
#include "reward/RedpacketWithdrawalUI.h"
#include "ui/UIManager.h"

namespace {

// Returns the first panel in UIList that is a Panel or derives from it, or null when there is no
// UIManager or no match. An empty entry is passed over, since dynamic_cast of a null pointer gives
// null.
template <class Panel>
Panel* FindPanel() {
    UIManager* panels = UIManager::Instance();
    if (!panels) return nullptr;
    for (const platform::Ref<UIBase>& panel : panels->UIList)
        if (auto* found = dynamic_cast<Panel*>(panel.Get())) return found;
    return nullptr;
}

std::string TextOf(const platform::Ref<platform::Text>& text) {
    return text ? text->text : std::string();
}

// Takes the parents into account, unlike the ActiveSelf checks used for other keys: inside a
// closed screen this is false even for an object that is itself switched on.
bool Shown(const platform::GameObject* object) {
    return object && object->ActiveInHierarchy();
}

nlohmann::json Gear(const GearItem& gear) {
    nlohmann::json out = {{"id", gear._data.id},
                          {"active", gear.gameObject().ActiveSelf()},
                          {"amount", TextOf(gear.amountTxt)},
                          {"sprite", gear.BGImage ? gear.BGImage->sprite : ""},
                          {"flag", nullptr}};
    // The flag stays null while its icon is hidden, which keeps a hidden flag apart from a shown
    // one with empty text.
    if (gear.flagIcon && gear.flagIcon->ActiveSelf()) out["flag"] = TextOf(gear.flagTxt);
    if (gear.amountTxt) {
        const platform::Color c = gear.amountTxt->color;
        // An exact match: only opaque pure black counts, so black at alpha 0.5 gives false.
        // Without an amount text the key is left out.
        out["amountBlack"] = c.r == 0 && c.g == 0 && c.b == 0 && c.a == 1;
    }
    return out;
}

nlohmann::json WithdrawalSection() {
    const RedpacketWithdrawalUI* screen = FindPanel<RedpacketWithdrawalUI>();
    if (!screen) return nullptr;
    nlohmann::json out;
    out["open"] = screen->gameObject().ActiveSelf();
    out["CoinNum"] = TextOf(screen->CoinNum);
    out["RmbNum"] = TextOf(screen->RmbNum);
    out["bindShown"] = screen->WxBindBtn && screen->WxBindBtn->gameObject().ActiveSelf();
    out["boundShown"] = screen->WxBindedBtn && screen->WxBindedBtn->gameObject().ActiveSelf();
    out["tab"] = screen->isnovicePanel ? "novice" : "nolimit";
    out["novicePanel"] = screen->NovicePanel && screen->NovicePanel->ActiveSelf();
    out["noLimitPanel"] = screen->NoLimitPanel && screen->NoLimitPanel->ActiveSelf();
    // Null means nothing is selected, so an option with id 0 stays distinguishable. The explicit
    // json gives both branches a common type; an int and nullptr have none.
    out["selected"] =
        screen->_currentWithdrawData ? nlohmann::json(screen->_currentWithdrawData->id) : nullptr;
    out["withdrawSprite"] = screen->WithdrawImg ? screen->WithdrawImg->sprite : "";
    out["fjbeansShown"] = Shown(screen->FjbeansObj.Get());
    out["withdrawObjShown"] = Shown(screen->WithdrawObj.Get());
    out["noviceDefaultIndex"] = screen->_noviceDefaultIndex;
    out["nolimitDefaultIndex"] = screen->_nolimitDefaultIndex;
    const std::pair<const char*, const std::vector<platform::Ref<GearItem>>*> tabs[] = {
        {"noviceOptions", &screen->_noviceitems}, {"nolimitOptions", &screen->_nolimititems}};
    for (const auto& [name, items] : tabs) {
        // Starts as an array because a default json value is null; a tab without options then
        // reads as [].
        nlohmann::json gears = nlohmann::json::array();
        for (const platform::Ref<GearItem>& gear : *items)
            if (gear) gears.push_back(Gear(*gear));
        out[name] = gears;
    }
    return out;
}

nlohmann::json RecordsSection() {
    const RedpacketWithdrawalRecordUI* screen = FindPanel<RedpacketWithdrawalRecordUI>();
    if (!screen) return nullptr;
    nlohmann::json out;
    out["open"] = screen->gameObject().ActiveSelf();
    out["cached"] = RedpacketWithdrawalRecordUI::RecordDataList.size();
    out["listHeight"] = screen->RTListBG ? screen->RTListBG->sizeDelta.y : 0;
    out["emptyTipShown"] = screen->EmptyTip && screen->EmptyTip->ActiveSelf();
    // Each row is paired with its DataIndex because the list recycles its items, so their order in
    // useList() need not be the order of the records.
    std::vector<std::pair<int, nlohmann::json>> rows;
    if (screen->content) {
        for (const platform::Ref<UIDynamicItem>& item : screen->content->useList()) {
            const RecordItem* row = item ? item->gameObject().GetComponent<RecordItem>() : nullptr;
            if (!row) continue;
            nlohmann::json marks = nlohmann::json::array();
            for (const auto& [name, mark] :
                 {std::pair{"Status_1", &row->Status_1}, std::pair{"Status_2", &row->Status_2},
                  std::pair{"Status_6", &row->Status_6}})
                if (*mark && (*mark)->ActiveSelf()) marks.push_back(name);
            rows.emplace_back(item->DataIndex, nlohmann::json{{"index", item->DataIndex},
                                                              {"amount", TextOf(row->amount)},
                                                              {"msg", TextOf(row->msg)},
                                                              {"date", TextOf(row->date)},
                                                              {"marks", marks}});
        }
    }
    // Compares the index alone; the JSON in the pair takes no part in the order.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    nlohmann::json shown = nlohmann::json::array();
    for (auto& row : rows) shown.push_back(std::move(row.second));
    out["rows"] = shown;
    return out;
}

}  // namespace

void AddWithdrawalAutomation() {
    // Only the functions are registered. They look up their screen on each call, so this may run
    // before the screens are built.
    platform::StateSections::Add("withdrawal", WithdrawalSection);
    platform::StateSections::Add("records", RecordsSection);
}
