#include "platform/widgets/Selectable.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/CanvasGroup.h"

namespace platform {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInput(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    inside_ = true;
    RefreshLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    inside_ = false;
    RefreshLook();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    inside_ = false;
    RefreshLook();
}

void Selectable::OnCreate() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

// Every frame: interactable can change from far away (a canvas group above switched off).
void Selectable::OnUpdate() {
    RefreshLook();
}

void Selectable::OnDisable() {
    // A control hidden while held must not come back looking pressed.
    pressed_ = false;
    inside_ = false;
    RefreshLook();
}

void Selectable::DeclareRefs(RefList& refs) {
    refs(targetGraphic);
}

void Selectable::RefreshLook() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!IsInteractable()) {
        g->stateTint = disabledColor;
    } else if (IsPressed()) {
        g->stateTint = pressedColor;
    } else {
        g->stateTint = normalColor;
    }
}

}  // namespace platform
