#pragma once
// A control that raises onClick when the player presses and releases it (down and up on
// the same button). A button that is not interactable looks greyed and raises nothing.
#include "platform/core/Event.h"
#include "platform/widgets/Selectable.h"

namespace platform {

class Button : public ComponentOf<Button, Selectable>, public PointerClickHandler {
public:
    Event<> onClick;

    void DeclareRefs(RefList& refs) override {
        Selectable::DeclareRefs(refs);
        refs(onClick);
    }

    void OnPointerClick(const PointerEventData& e) override;
    // Raises onClick as a click would, if the button takes input now. For automation.
    bool Press();
};

}  // namespace platform
