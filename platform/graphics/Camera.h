#pragma once
// The orthographic main camera: looks down at the x-y plane from its object's position.
// orthographicSize is half the visible height in world units; the visible width follows
// the screen's aspect.
#include "platform/core/Component.h"
#include "platform/foundation/Math.h"

namespace platform {

class Camera : public ComponentOf<Camera> {
public:
    ~Camera() override;
    static Camera* Main();

    float orthographicSize = 5;
    Color background = Color::Rgb(0x14161f);

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screenPixels) const;
    float PixelsPerUnit() const;
    // World rectangle currently visible.
    Rect VisibleWorld() const;

    void OnEnterWorld() override;
    void OnLeaveWorld() override;
};

}  // namespace platform
