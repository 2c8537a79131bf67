#pragma once
// What the player did this frame, whatever the device: one pointer (the mouse, or the
// first finger on a touch screen), the back key, a request to quit and a resize.
// Devices and automation scripts feed it through the same Inject calls, so a script's
// press is indistinguishable from a finger's.
//
// Per frame: BeginFrame (clears the one-frame flags), then the devices and scripts
// inject, then the game reads.
#include "platform/foundation/Math.h"

namespace platform {

enum class PointerAction { Press, Move, Release };

class InputState {
public:
    // Screen pixels, y down: where the pointer is (or was last seen).
    Vec2 position;
    bool down = false;  // went down this frame
    bool held = false;  // is down now
    bool up = false;    // went up this frame
    // Escape, Backspace or the phone's back key, this frame.
    bool backPressed = false;
    // Letter keys ('A' to 'Z') that went down this frame: desktop shortcuts.
    bool KeyDown(char letter) const {
        return letter >= 'A' && letter <= 'Z' && (lettersDown >> (letter - 'A')) & 1u;
    }
    void InjectKey(char letter) {
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        if (letter >= 'A' && letter <= 'Z') lettersDown |= 1u << (letter - 'A');
    }
    unsigned lettersDown = 0;
    // Window closed or the system asked to quit; stays set once set.
    bool quitRequested = false;
    // The drawing target changed size this frame; the new size is in width, height.
    bool resized = false;
    int width = 0;
    int height = 0;
    // The window lost the focus or was minimised (the phone's "in the background"), and
    // whether that changed this frame.
    bool inBackground = false;
    bool backgroundChanged = false;

    void BeginFrame();

    // A press while held counts as a new press (the release was lost); a release while
    // not held is ignored, so a stray release never reads as a click.
    void InjectPointer(PointerAction action, Vec2 screenPixels);
    void InjectBack() { backPressed = true; }
    void InjectQuit() { quitRequested = true; }
    void InjectResize(int newWidth, int newHeight);
    // Repeats of the current state change nothing.
    void InjectBackground(bool background);
};

}  // namespace platform
