/*
 * Does a one-time layout shift by aspect ratio: 1080 x 2400 gives about 2.22 and moves, 1080 x
 * 2160 gives exactly 2 and stays.
 */
#include "shell/FixedHighScreen.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/Screen.h"
#include "platform/widgets/RectTransform.h"

void FixedHighScreen::OnStart() {
    using platform::Screen;
    if (Screen::width <= 0) return;
    const float ratio = static_cast<float>(Screen::height) / static_cast<float>(Screen::width);
    if (ratio <= kTallRatio) return;
    if (auto* rect = gameObject().GetComponent<platform::RectTransform>()) rect->anchoredPosition.y -= kShift;
}
