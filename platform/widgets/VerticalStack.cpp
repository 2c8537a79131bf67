#include "platform/widgets/VerticalStack.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

namespace {

RectTransform* Shown(GameObject* object) {
    return object && object->ActiveSelf() ? object->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void VerticalStack::Arrange() {
    // No allocation: the objects are walked twice, from whichever list holds them.
    const auto forEach = [this](auto&& visit) {
        if (items.empty()) {
            for (const auto& child : gameObject().Children())
                if (RectTransform* rect = Shown(child.get())) visit(*rect);
        } else {
            for (const auto& item : items)
                if (RectTransform* rect = Shown(item.Get())) visit(*rect);
        }
    };
    float total = 0;
    int shown = 0;
    forEach([&](RectTransform& rect) {
        total += rect.sizeDelta.y;
        ++shown;
    });
    if (shown > 1) total += spacing * static_cast<float>(shown - 1);
    // From the column's top, which sits half its height above its middle.
    float y = topY ? *topY : centerY + total / 2;
    forEach([&](RectTransform& rect) {
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.pivot = {0.5f, 1};
        rect.anchoredPosition = {0, y};
        y -= rect.sizeDelta.y + spacing;
    });
    if (RectTransform* card = frame.Get()) {
        const float bottom = y + spacing - frameMargin;  // the last object's bottom, less the margin
        const float top = card->anchoredPosition.y + card->sizeDelta.y * (1 - card->pivot.y);
        card->sizeDelta.y = top - bottom;
        card->anchoredPosition.y = top - card->sizeDelta.y * (1 - card->pivot.y);
    }
}

}  // namespace platform
