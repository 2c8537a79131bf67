/*
 * Turns the live state of the reward panels into one JSON object and registers it as a snapshot
 * section. The HUD, dialog and box parts each find their panel under a canvas of the boot object,
 * read its fields, and give null when the panel is not there. Widgets inside a panel are tested
 * one by one, so a missing one leaves out its key or gives an empty text and does not fail the
 * whole section. Nothing is kept between calls: the panels are looked up again whenever the
 * section is asked for.
 */
#include "reward/RewardAutomation.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateSections.h"
#include "reward/BoxUI.h"
#include "reward/RedpacketADUI.h"
#include "reward/RedpacketFlyUI.h"
#include "reward/RedpacketMainUI.h"

using nlohmann::json;

namespace RewardAutomation {
namespace {

// Panels switched off are not found by path from the top, so they are looked up from
// their canvas, which is always on.
platform::GameObject* PanelObject(const char* canvas, const char* name) {
    // A missing canvas comes back as null just like a missing panel, so callers have one pointer
    // to test.
    platform::GameObject* parent = platform::GameObject::Find(std::string("Bootrap/") + canvas);
    return parent ? parent->FindChild(name) : nullptr;
}

template <class T>
T* Panel(const char* canvas, const char* name) {
    platform::GameObject* object = PanelObject(canvas, name);
    return object ? object->GetComponent<T>() : nullptr;
}

// Any value other than Show reads as "CD", so a further member of the enum would be reported as
// "CD" until it is named here.
const char* StateName(EAirdropState state) {
    return state == EAirdropState::Show ? "Show" : "CD";
}

const char* StateName(ECDState state) {
    return state == ECDState::None ? "None" : state == ECDState::Show ? "Show" : "CD";
}

// Takes the parents into account: with the HUD closed, a red dot that is itself switched on still
// reads as not shown. Null counts as not shown.
bool Shown(const platform::GameObject* object) {
    return object && object->ActiveInHierarchy();
}

// Looks at the parent's own switch, because the task and ranking buttons are hidden through the
// parent that holds them. The panels above are ignored, so the answer is the same while the HUD is
// closed.
template <class T>
bool ParentShown(const platform::Ref<T>& ref) {
    return ref && ref->gameObject().Parent() && ref->gameObject().Parent()->ActiveSelf();
}

json Hud() {
    const RedpacketMainUI* hud = Panel<RedpacketMainUI>("RewardHudCanvas", RedpacketMainUI::NAME);
    if (!hud) return nullptr;
    // Each inner list is a pair that starts with a string, which is what makes the JSON library
    // build an object here and not an array.
    json out{{"open", hud->gameObject().ActiveSelf()},
             {"beansShown", hud->TextBeans ? hud->TextBeans->text : ""},
             {"curBeans", hud->curBeans},
             {"redPoint", Shown(hud->ObjRedPoint.Get())},
             {"taskShown", ParentShown(hud->BtnTask)},
             {"rankShown", ParentShown(hud->BtnRank)}};
    if (const auto* a = hud->AirdropControl.Get())
        out["airdrop"] = {{"state", StateName(a->_airdropState)},
                          // Its "close" clip shrinks it away without switching it off.
                          {"shown", a->Btn_Airdrop && Shown(&a->Btn_Airdrop->gameObject()) &&
                                        a->Btn_Airdrop->gameObject().transform().LocalScale().x > 0},
                          {"cdTime", a->_cdTime},
                          {"cdFactor", a->_cdFactor},
                          {"showFactor", a->_showFactor},
                          {"startTimer", a->_startTimer}};
    if (const auto* l = hud->LimitTime.Get())
        out["limitTime"] = {{"state", StateName(l->_airdropState)},
                            {"seconds", l->_cdFactor},
                            {"text", l->Txt_Timer ? l->Txt_Timer->text : ""}};
    if (const auto* b = hud->BubbleThree.Get()) {
        // An empty reference gives false and is not skipped, so the position in the list stays the
        // slot's number.
        json slots = json::array();
        for (const auto& slot : b->BubbleItems) slots.push_back(slot && slot->IsAcitve);
        out["bubbles"] = {{"state", StateName(b->_cdState)},
                          {"cdTime", b->_cdTime},
                          {"cdFactor", b->_cdFactor},
                          {"slots", slots}};
    }
    if (const auto* d = hud->DailyBonus.Get())
        out["dailyBonus"] = {{"shown", Shown(d->ItemRoot.Get())},
                             {"hasCompletedGuide", d->_hasCompletedGuide},
                             {"animation", d->Animator ? d->Animator->CurrentState() : ""},
                             {"amount", d->Txt_Num ? d->Txt_Num->text : ""}};
    if (const auto* p = hud->mBallRedPacket.Get())
        out["ballRewards"] = {{"requests", p->requests}, {"flying", p->_itemPool.countActive()}};
    return out;
}

json Dialog() {
    const RedpacketADUI* dialog = Panel<RedpacketADUI>("RewardCanvas", RedpacketADUI::NAME);
    if (!dialog) return nullptr;
    // The offer is a static member of the dialog class, so it is reported while the dialog is
    // closed too. Read it together with "open".
    const RedPacketReward& offer = RedpacketADUI::_redPacketReward;
    const auto groupShown = [](const platform::Ref<platform::CanvasGroup>& group) {
        return group && group->alpha > 0 && group->interactable;
    };
    // The three tests are independent and the last match wins: with Grp_Both and Grp_Normal both
    // up, the answer is "Grp_Normal". A group must be visible and take input to count, so alpha 1
    // with interactable false still gives "none".
    std::string group = "none";
    if (groupShown(dialog->Grp_Both)) group = "Grp_Both";
    if (groupShown(dialog->Grp_Video)) group = "Grp_Video";
    if (groupShown(dialog->Grp_Normal)) group = "Grp_Normal";
    return {{"open", dialog->gameObject().ActiveSelf()},
            {"offer",
             {{"configId", offer.configId},
              {"sourceId", offer.sourceId},
              {"type", offer.type},
              {"value", offer.value},
              {"videovalue", offer.videovalue},
              {"doublevalue", offer.doublevalue}}},
            {"amount", dialog->Txt_Num ? dialog->Txt_Num->text : ""},
            {"multi", dialog->Txt_Multi ? dialog->Txt_Multi->text : ""},
            {"group", group}};
}

json Box() {
    const BoxUI* box = Panel<BoxUI>("RewardCanvas", BoxUI::NAME);
    if (!box) return nullptr;
    json boxes = json::array();
    // A missing item becomes a null entry, which keeps the list in step with the box's own order.
    for (const auto& item : box->_items)
        boxes.push_back(item ? json{{"opened", item->Opened()}, {"paid", item->isOpen}} : json(nullptr));
    return {{"open", box->gameObject().ActiveSelf()},
            {"index", box->index},
            {"contents", box->_proptype},
            {"boxes", boxes},
            {"button", box->openBoxBtnImg ? box->openBoxBtnImg->sprite : ""}};
}

// Keyed by the panels' object names. A panel that does not exist gives false, the same as one that
// is closed.
json StarPanels() {
    json out = json::object();
    for (const char* name : {RedpacketFlyUI::NAME, RedpacketFlyUI1::NAME, RedpacketFlyUI2::NAME}) {
        const platform::GameObject* object = PanelObject("RewardCanvas", name);
        out[name] = object && object->ActiveSelf();
    }
    return out;
}

}  // namespace

json StateSection() {
    return {{"hud", Hud()}, {"dialog", Dialog()}, {"box", Box()}, {"starPanels", StarPanels()}};
}

// The lambda captures no panel, so this may be called before the panels are built.
void AddRewardAutomation() {
    platform::StateSections::Add("reward", [] { return StateSection(); });
}

}  // namespace RewardAutomation
