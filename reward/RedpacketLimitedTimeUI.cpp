/*
 * Hooks four buttons to their handlers and asks the panel manager to hide the view by its NAME;
 * any button may be absent, and without a manager a tap on close does nothing.
 */
#include "reward/RedpacketLimitedTimeUI.h"

#include "ui/UIManager.h"

void RedpacketLimitedTimeUI::Init() {
    if (BtnSignUp) BtnSignUp->onClick.Add(this, &RedpacketLimitedTimeUI::OnSignUp);
    if (BtnSignedUp) BtnSignedUp->onClick.Add(this, &RedpacketLimitedTimeUI::OnSignedUp);
    if (BtnWithdrawal) BtnWithdrawal->onClick.Add(this, &RedpacketLimitedTimeUI::OnWithdrawal);
    if (BtnClose) BtnClose->onClick.Add(this, &RedpacketLimitedTimeUI::OnClose);
}

void RedpacketLimitedTimeUI::OnClose() {
    if (UIManager* panels = UIManager::Instance()) panels->Close(NAME);
}

void RedpacketLimitedTimeUI::DeclareRefs(platform::RefList& refs) {
    refs(BtnSignUp);
    refs(BtnSignedUp);
    refs(BtnWithdrawal);
    refs(BtnClose);
}
