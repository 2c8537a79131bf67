/*
 * Holds the game's one shared runner, built on first call.
 */
#include "platform/tween/Tweens.h"

namespace platform {

TweenRunner& Tweens() {
    static TweenRunner runner;
    return runner;
}

}  // namespace platform
