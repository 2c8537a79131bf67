/*
 * Translates SDL events into calls on a shared InputState. Pump drains the queue into Handle,
 * which picks the action by event type and converts positions to device pixels through
 * MouseToPixels or FingerToPixels. The only state kept here is which finger currently holds the
 * pointer; it is set on a press and cleared when that same finger lifts.
 */
#include "platform/sdl/SdlInput.h"

#include <cmath>

#include "platform/sdl/SdlVideo.h"

namespace platform {

SdlInput::SdlInput(InputState& state, const SdlVideo& video) : state_(state), video_(video) {
    // Gives the state a size from the start, before any resize event has arrived.
    state_.width = video_.Device().Width();
    state_.height = video_.Device().Height();
}

void SdlInput::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

Vec2 SdlInput::MouseToPixels(int x, int y) const {
    // Mouse positions are in window units; on a high-density screen the drawn pixels
    // are more.
    int ww = 0, wh = 0;
    // Queried on each call, so the scale follows window changes. With a window 800 units wide and
    // 1600 device pixels, x = 100 becomes 200; a window size of zero falls back to a scale of 1
    // instead of dividing by zero.
    video_.WindowSize(ww, wh);
    const float sx = ww > 0 ? float(video_.Device().Width()) / float(ww) : 1.0f;
    const float sy = wh > 0 ? float(video_.Device().Height()) / float(wh) : 1.0f;
    return {float(x) * sx, float(y) * sy};
}

Vec2 SdlInput::FingerToPixels(float x, float y) const {
    // Fingers come normalised to 0..1 across the window.
    return {x * float(video_.Device().Width()), y * float(video_.Device().Height())};
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches that SDL turned into mouse clicks are already handled as fingers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            state_.InjectPointer(
                e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release,
                MouseToPixels(e.button.x, e.button.y));
            return;
        case SDL_MOUSEMOTION:
            // Mouse movement is also dropped while a finger is down, so the pointer does not jump
            // between the two.
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerActive_) return;
            state_.InjectPointer(PointerAction::Move, MouseToPixels(e.motion.x, e.motion.y));
            return;
        case SDL_FINGERDOWN:
            if (fingerActive_) return;  // only the first finger steers
            fingerActive_ = true;
            // Motion and lift events are matched against this id, so other fingers can neither
            // drag nor release the pointer.
            finger_ = e.tfinger.fingerId;
            state_.InjectPointer(PointerAction::Press, FingerToPixels(e.tfinger.x, e.tfinger.y));
            return;
        case SDL_FINGERMOTION:
            if (!fingerActive_ || e.tfinger.fingerId != finger_) return;
            state_.InjectPointer(PointerAction::Move, FingerToPixels(e.tfinger.x, e.tfinger.y));
            return;
        case SDL_FINGERUP:
            if (!fingerActive_ || e.tfinger.fingerId != finger_) return;
            // Frees the pointer for the next finger that goes down; one already resting on the
            // screen does not take over, since only a down event claims it.
            fingerActive_ = false;
            state_.InjectPointer(PointerAction::Release, FingerToPixels(e.tfinger.x, e.tfinger.y));
            return;
        case SDL_KEYDOWN:
            // A held key counts once, so holding Escape does not go back repeatedly.
            if (e.key.repeat) return;
            // Letters are reported in upper case whether or not Shift is held, because SDL's key
            // codes for a to z are the lower-case ASCII values: SDLK_c is 2 past SDLK_a and
            // becomes C. Other keys are ignored.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                e.key.keysym.sym == SDLK_AC_BACK)
                state_.InjectBack();
            else if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z)
                state_.InjectKey(static_cast<char>('A' + (e.key.keysym.sym - SDLK_a)));
            return;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            state_.InjectQuit();
            return;
        case SDL_WINDOWEVENT:
            // SDL also sends SDL_QUIT when the last window closes, so one close can inject quit
            // twice.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) state_.InjectQuit();
            // Losing focus and being minimised both count as going to the background, and either
            // can arrive without the other; a single minimise may therefore report it twice.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                state_.InjectBackground(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                state_.InjectBackground(false);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The new size comes in window units: the same scaling as the mouse.
                const Vec2 pixels = MouseToPixels(e.window.data1, e.window.data2);
                // Rounded because the scaling is done in floats: a product just under a whole
                // number would lose a pixel if it were simply cut to int.
                state_.InjectResize(int(std::lround(pixels.x)), int(std::lround(pixels.y)));
            }
            return;
        default:
            return;
    }
}

}  // namespace platform
