/*
 * Converts between world units and screen pixels, and keeps the main camera: the first to enter
 * while the place is free, until it leaves or is destroyed.
 */
#include "platform/graphics/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/Screen.h"

namespace platform {

int Screen::width = 540;
int Screen::height = 960;

namespace {
Camera* gMain = nullptr;
}

Camera::~Camera() {
    if (gMain == this) gMain = nullptr;
}

Camera* Camera::Main() {
    return gMain;
}

void Camera::OnEnterWorld() {
    if (!gMain) gMain = this;
}

void Camera::OnLeaveWorld() {
    if (gMain == this) gMain = nullptr;
}

// A size of zero or less gives 1, so the divisions by this stay defined.
float Camera::PixelsPerUnit() const {
    return orthographicSize > 0 ? Screen::height / (2 * orthographicSize) : 1;
}

Camera::ScreenMapping Camera::ToScreen() const {
    return {transform().Position().XY(), PixelsPerUnit(), Screen::width * 0.5f, Screen::height * 0.5f};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    Vec2 eye = transform().Position().XY();
    float ppu = PixelsPerUnit();
    // Screen y grows downwards, so y flips: at height 960 and size 5, screen y 0 lies 5 units
    // above the eye.
    return {(screen.x - Screen::width * 0.5f) / ppu + eye.x,
            (Screen::height * 0.5f - screen.y) / ppu + eye.y};
}

Rect Camera::VisibleWorld() const {
    float ppu = PixelsPerUnit();
    float w = Screen::width / ppu, h = Screen::height / ppu;
    Vec2 eye = transform().Position().XY();
    return {eye.x - w / 2, eye.y - h / 2, w, h};
}

}  // namespace platform
