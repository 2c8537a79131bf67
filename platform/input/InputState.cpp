/*
 * Turns injected events into lasting state and one-frame flags, which BeginFrame clears while
 * position, held, the size and the quit request carry over.
 */
#include "platform/input/InputState.h"

namespace platform {

void InputState::BeginFrame() {
    down = false;
    up = false;
    backPressed = false;
    lettersDown = 0;
    resized = false;
    backgroundChanged = false;
}

void InputState::InjectPointer(PointerAction action, Vec2 screenPixels) {
    switch (action) {
        case PointerAction::Press:
            position = screenPixels;
            down = true;
            held = true;
            break;
        case PointerAction::Move:
            position = screenPixels;
            break;
        case PointerAction::Release:
            if (!held) return;
            position = screenPixels;
            held = false;
            // A press and release within one frame leave both down and up set, with held already
            // false.
            up = true;
            break;
    }
}

void InputState::InjectResize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) return;
    if (newWidth == width && newHeight == height) return;
    width = newWidth;
    height = newHeight;
    resized = true;
}

void InputState::InjectBackground(bool background) {
    if (background == inBackground) return;
    inBackground = background;
    // Flipped rather than set: leaving and returning within one frame ends where it began, so it
    // reads as no change.
    backgroundChanged = !backgroundChanged;
}

}  // namespace platform
