#pragma once
// The root of a tree of UI objects, laid out in canvas units and drawn over the world.
//
// The layout is designed for a 1080 x 1920 portrait screen. The canvas scales it by the
// smaller of the two factors (screen width / 1080, screen height / 1920), so the whole
// designed area stays visible on any screen; the spare room on the other axis widens (or
// heightens) the canvas, and objects anchored to the edges follow the real screen edges.
//
// Canvas units have y pointing up with (0, 0) at the screen's lower-left corner; screen
// pixels have y pointing down. Several canvases may be active at once (the boot object's
// and each scene's); a higher sortingOrder is drawn later and takes the pointer first.
#include <vector>

#include "platform/core/Component.h"
#include "platform/foundation/Math.h"

namespace platform {

class Canvas : public ComponentOf<Canvas> {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The whole screen in canvas units.
    Vec2 Size() const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPixels) const;
    // A canvas rectangle (lower-left corner) as a screen rectangle (upper-left corner).
    Rect CanvasToScreen(Rect canvasRect) const;

    // Every active canvas, back to front: by sortingOrder, then in the order they first
    // became active. Sorted in place, so calling it every frame does not allocate.
    static const std::vector<Canvas*>& Sorted();

    void OnEnterWorld() override;
    void OnLeaveWorld() override;

private:
    // Not copied: a clone registers itself when it becomes active.
    struct Registration {
        bool listed = false;
        uint64_t sequence = 0;
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) { return *this; }
    };
    Registration registration_;
};

}  // namespace platform
