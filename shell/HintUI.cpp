/*
 * Shows each hint as soon as it arrives and keeps it off the texts and buttons beneath. The
 * HintManager callback enters at AddHint, which hides the old message and shows the new one; the
 * shared Scheduler later calls HideHint. While a message is up, each update gathers the taken
 * rectangles afresh and moves it only when it overlaps one.
 */
#include "shell/HintUI.h"

#include "platform/widgets/Canvas.h"
#include "shell/HintPlacement.h"
#include "shell/services/HintManager.h"
#include "ui/OnScheduler.h"
#include "ui/Scheduler.h"

void HintUI::Init() {
    UIBase::Init();
    // Held by reference, so a hint sent after this panel is gone is dropped, not crashed on.
    HintManager::OnAddHint = [self = platform::Ref<HintUI>(this)](const std::string& str) {
        if (self) self->AddHint(str);
    };
}

void HintUI::OnDestroy() {
    // The pending expiry is bound to this panel, so it is withdrawn when the panel goes.
    Scheduler::Instance().RemoveTimer(OnScheduler(this, &HintUI::HideHint));
}

void HintUI::OnUpdate() {
    if (!isShowing || !HintItemObj || !HintItemObj->ActiveSelf()) return;
    const auto* canvas = gameObject().GetComponent<platform::Canvas>();
    if (!canvas) return;
    taken_.clear();
    HintPlacement::TakenBelow(*canvas, taken_);
    // A hint that still stands clear is left alone, even if a preferred height has come free
    // meanwhile.
    if (!HintPlacement::StandsClear(*HintItemObj, taken_))
        HintPlacement::PlaceClear(*HintItemObj, places, taken_);
}

void HintUI::DeclareRefs(platform::RefList& refs) {
    refs(HintItemObj);
    refs(Content);
}

void HintUI::AddHint(const std::string& str) {
    hintList.push_back(str);
    HideHint();
    ShowHint();
}

void HintUI::ShowHint() {
    if (hintList.empty()) return;
    if (Content) Content->text = hintList.front();
    if (HintItemObj) {
        HintItemObj->SetActive(true);
        Place();
    }
    // Taken off once shown, so the next AddHint finds its own text at the front.
    hintList.erase(hintList.begin());
    // Removed first: an identical pending timer would otherwise be kept, not restarted.
    OnScheduler expiry(this, &HintUI::HideHint);
    Scheduler::Instance().RemoveTimer(expiry);
    Scheduler::Instance().AddTimer(kShowSeconds, false, expiry);
    isShowing = true;
}

void HintUI::HideHint() {
    if (HintItemObj) HintItemObj->SetActive(false);
    isShowing = false;
}

void HintUI::Place() {
    const auto* canvas = gameObject().GetComponent<platform::Canvas>();
    if (!canvas || places.empty()) return;
    taken_.clear();
    HintPlacement::TakenBelow(*canvas, taken_);
    HintPlacement::PlaceClear(*HintItemObj, places, taken_);
}
