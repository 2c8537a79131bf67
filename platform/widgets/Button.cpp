/*
 * Routes pointer clicks through Press, so both obey the same active and interactable checks.
 */
#include "platform/widgets/Button.h"

namespace platform {

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Raise();
    return true;
}

}  // namespace platform
