/*
 * Holds the single set of clock values and can put them back to what they are at program start.
 */
#include "platform/core/Time.h"

namespace platform {

double Time::time = 0;
float Time::deltaTime = 0;
double Time::unscaledTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::timeScale = 1;
int64_t Time::frameCount = 0;
int Time::targetFrameRate = 60;
bool Time::inFixedStep = false;

// Has to repeat the initial values above for each field, or a second run would begin with what the
// last one left.
void Time::Reset() {
    time = 0;
    deltaTime = 0;
    unscaledTime = 0;
    unscaledDeltaTime = 0;
    timeScale = 1;
    frameCount = 0;
    targetFrameRate = 60;
    inFixedStep = false;
}

}  // namespace platform
