#pragma once
// Engine time. Scaled time drives physics, routines waiting in seconds and game timers;
// a time scale of 0 freezes them while frames, input and drawing go on.
#include <cstdint>

namespace platform {

struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;

    static double time;          // scaled seconds since the engine started
    static float deltaTime;      // scaled seconds of this frame (of the step, inside a physics step)
    static double unscaledTime;  // real frame clock, ignoring the time scale
    static float unscaledDeltaTime;
    static float timeScale;
    static int64_t frameCount;   // frames begun so far (the current one included)
    static int targetFrameRate;  // frames per second the windowed loop aims for
    static bool inFixedStep;

    static void Reset();
};

}  // namespace platform
