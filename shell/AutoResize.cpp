/*
 * Enlarges the main camera's view once, at start, when the screen is too narrow for the field.
 */
#include "shell/AutoResize.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"

void AutoResize::OnStart() {
    using platform::Screen;
    platform::Camera* camera = platform::Camera::Main();
    if (!camera || Screen::width <= 0 || Screen::height <= 0) return;
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    if (aspect >= kNarrowestAspect) return;
    // The orthographic size is half the visible height, so dividing the half-width by the aspect
    // gives it: 5 on a 1080 by 2400 screen makes about 11.1.
    camera->orthographicSize =
        expectedFieldWidth * static_cast<float>(Screen::height) / static_cast<float>(Screen::width);
}
