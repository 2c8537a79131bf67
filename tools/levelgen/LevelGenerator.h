#pragma once
// One level from its number and the run's seed. Levels 1 to 5 are the hand-drawn ones;
// every later level is built from the curve, the piece schedule and its own seed, so any
// range of levels comes out exactly as it does in a full run.
#include <cstdint>

#include "tools/levelgen/Level.h"

namespace levelgen {

constexpr uint32_t kDefaultSeed = 1;

// The seed of one level: the run's seed and the level number mixed, so that neighbouring
// levels draw unrelated numbers.
uint32_t LevelSeed(uint32_t seed, int level);

Level GenerateLevel(int number, uint32_t seed);

// The useful hits per ball that sized the level's numbers and balls (for its stats).
double HitsPerBallFor(int number);

}  // namespace levelgen
