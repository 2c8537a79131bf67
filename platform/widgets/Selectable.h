#pragma once
// The shared part of the controls the player presses (Button, Slider): whether they take
// input at all, and their looks. The look is a tint on the target graphic (the graphic on
// the control's own object unless set): normal, darker while pressed with the pointer on
// it, grey when the control or a canvas group above it is not interactable.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/PointerHandlers.h"

namespace platform {

class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.55f, 0.55f, 0.55f, 1};

    // interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    // Held down by the pointer, which is still over it.
    bool IsPressed() const { return pressed_ && inside_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void DeclareRefs(RefList& refs) override;

protected:
    // Puts the current look on the target graphic.
    void RefreshLook();
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace platform
