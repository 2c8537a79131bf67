#pragma once
// A limited-time event view that the game keeps as a shell: its sign-up and withdrawal
// buttons do nothing yet, its close button hides it. It is not a managed panel itself;
// its object also carries a plain UIBase so the panel manager can open it by NAME (the
// HUD's Redpacket2Yuan does, and nothing calls that yet).
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/widgets/Button.h"

class RedpacketLimitedTimeUI : public platform::BehaviourOf<RedpacketLimitedTimeUI> {
public:
    static constexpr const char* NAME = "RedpacketLimitedTimeUI";

    // Wires the buttons; the builder runs it once, after handing the buttons over.
    void Init();
    void Open() {}
    void Close() {}
    void DeclareRefs(platform::RefList& refs) override;

    void OnSignUp() {}
    void OnSignedUp() {}
    void OnWithdrawal() {}
    void OnClose();

    platform::Ref<platform::Button> BtnSignUp;
    platform::Ref<platform::Button> BtnSignedUp;
    platform::Ref<platform::Button> BtnWithdrawal;
    platform::Ref<platform::Button> BtnClose;
};
