#pragma once
// The tweens of the running game, advanced once per frame by the runner.
#include "platform/tween/TweenRunner.h"

namespace platform {

TweenRunner& Tweens();

}  // namespace platform
