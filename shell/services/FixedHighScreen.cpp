#include "shell/services/FixedHighScreen.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/Screen.h"
#include "platform/widgets/RectTransform.h"

bool FixedHighScreen::Tall() {
    using platform::Screen;
    if (Screen::width <= 0) return false;
    return static_cast<float>(Screen::height) / static_cast<float>(Screen::width) > kTallRatio;
}

void FixedHighScreen::OnStart() {
    if (!Tall()) return;
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    if (!rect) return;
    // Around a fixed pivot, a height grown by d moves the top edge up by (1 - pivot) d
    // and the bottom edge down by pivot d.
    const float pivot = rect->pivot.y;
    switch (mode) {
        case Mode::Move:
            rect->anchoredPosition.y -= kShift;
            break;
        case Mode::GrowDown:
            rect->sizeDelta.y += kShift;
            rect->anchoredPosition.y -= (1 - pivot) * kShift;
            for (const auto& child : gameObject().Children())
                if (auto* inside = child->GetComponent<platform::RectTransform>())
                    // What hangs from higher up in the bar has moved less with its lower edge.
                    inside->anchoredPosition.y -= kShift * (inside->anchorMin.y + inside->anchorMax.y) / 2;
            break;
        case Mode::LowerTop:
            rect->sizeDelta.y -= kShift;
            rect->anchoredPosition.y -= pivot * kShift;
            break;
    }
}
