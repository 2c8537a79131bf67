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

    Vec2 WorldToScreen(Vec2 world) const { return ToScreen()(world); }
    // WorldToScreen as it stands now, for mapping many points while nothing moves the
    // camera (a frame's drawing): the camera's position is read once, not per point.
    struct ScreenMapping {
        Vec2 eye;
        float ppu;
        float halfWidth;
        float halfHeight;
        Vec2 operator()(Vec2 world) const {
            return {(world.x - eye.x) * ppu + halfWidth, halfHeight - (world.y - eye.y) * ppu};
        }
    };
    ScreenMapping ToScreen() const;
    Vec2 ScreenToWorld(Vec2 screenPixels) const;
    float PixelsPerUnit() const;
    // World rectangle currently visible.
    Rect VisibleWorld() const;

    void OnEnterWorld() override;
    void OnLeaveWorld() override;
};

}  // namespace platform
