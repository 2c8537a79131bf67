#pragma once
// The effects' own random numbers: how chips fly, where confetti falls, how the board
// shakes. Kept apart from platform::Random so that no effect ever changes what the next
// draw of the game gives, and a seeded game plays the same with or without them.
#include "platform/foundation/Random.h"

namespace EffectRandom {

inline platform::Random& Stream() {
    static platform::Random stream(0x5eed);
    return stream;
}

}  // namespace EffectRandom
