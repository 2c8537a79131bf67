#pragma once
// Feeds SDL's events into an InputState: the left mouse button and the first finger as
// the one pointer, Escape / Backspace / the phone's back key as "back", window close as
// quit, and window resizes. Positions come out in the drawn pixels of the device.
#include <SDL2/SDL.h>

#include "platform/input/InputState.h"

namespace platform {

class SdlVideo;

class SdlInput {
public:
    // Both must outlive this object.
    SdlInput(InputState& state, const SdlVideo& video);

    // Reads every waiting event. Call after state.BeginFrame().
    void Pump();
    // One event; Pump calls it, tests call it with events of their own.
    void Handle(const SDL_Event& event);

private:
    Vec2 MouseToPixels(int x, int y) const;
    Vec2 FingerToPixels(float x, float y) const;

    InputState& state_;
    const SdlVideo& video_;
    bool fingerActive_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace platform
