#include "shell/services/AutoResize.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"

void AutoResize::OnStart() {
    using platform::Screen;
    platform::Camera* camera = platform::Camera::Main();
    if (!camera || Screen::width <= 0 || Screen::height <= 0) return;
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    // Judged by what shows, not by the aspect alone: at exactly 9:16 the scene's size
    // shows a half-width of 5.006, short of a field a little wider than that.
    if (camera->orthographicSize * aspect >= expectedFieldWidth) return;
    camera->orthographicSize = expectedFieldWidth / aspect;
}
