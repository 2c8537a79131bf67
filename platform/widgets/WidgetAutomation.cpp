/*
 * Works widgets directly from code: ClickButtonOn calls the button's own pointer handlers without
 * a raycast, so a graphic lying over the button does not matter. Its checks stop at the first
 * failure, which leaves one reason in error; on success error is left as it was.
 */
#include "platform/widgets/WidgetAutomation.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

namespace platform {

bool ClickButtonOn(GameObject& object, std::string& error) {
    const std::string& name = object.Name();
    auto* button = object.GetComponent<Button>();
    if (!button) {
        error = "no button on " + name;
        return false;
    }
    if (!object.ActiveInHierarchy()) {
        error = "button " + name + " is not active";
        return false;
    }
    if (!button->IsEnabled()) {
        error = "button " + name + " is disabled";
        return false;
    }
    if (!button->interactable) {
        error = "button " + name + " is not interactable";
        return false;
    }
    if (!CanvasGroup::AllowsInput(object)) {
        error = "button " + name + " is inside a canvas group that is not interactable";
        return false;
    }
    if (!CanvasGroup::BlocksRaycasts(object)) {
        error = "button " + name + " is inside a canvas group that lets the pointer through";
        return false;
    }
    PointerEventData e;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        Rect r = rt->ScreenRect();
        // Press and release share the rectangle's centre, so the pointer does not move between
        // them: x 100 and width 60 give 130.
        e.position = e.pressPosition = {r.x + r.w / 2, r.y + r.h / 2};
    }
    e.pressed = &object;
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    return true;
}

// Keys are added to whatever out already holds, and a missing widget adds none, so a fill of 0 can
// be told from no fill.
void DescribeWidgets(GameObject& object, nlohmann::json& out) {
    if (auto* text = object.GetComponentInChildren<Text>(true)) out["text"] = text->text;
    if (auto* image = object.GetComponent<UiImage>(); image && image->type == ImageType::Filled)
        out["fill"] = image->fillAmount;
    if (auto* slider = object.GetComponent<Slider>()) out["value"] = slider->Value();
    if (auto* button = object.GetComponent<Button>()) out["interactable"] = button->IsInteractable();
}

}  // namespace platform
