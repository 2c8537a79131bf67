#pragma once
// The lucky button: every tap asks for offer 8 and opens the reward dialog on it.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/widgets/Button.h"

class RedpacketMainUI_Lucky : public platform::BehaviourOf<RedpacketMainUI_Lucky> {
public:
    // Wires the button; the builder runs it once.
    void Init();
    void OnClick();
    void DeclareRefs(platform::RefList& refs) override { refs(Btn_Item); }

    platform::Ref<platform::Button> Btn_Item;
};
