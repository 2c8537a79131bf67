#pragma once
// Sits on the hint message object. Its text field is set by the scene builder; the panel
// (HintUI) writes the message through its own reference to the same text.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/widgets/Text.h"

class HintUI_Item : public platform::BehaviourOf<HintUI_Item> {
public:
    void DeclareRefs(platform::RefList& refs) override;

    platform::Ref<platform::Text> Txt_Content;
};
