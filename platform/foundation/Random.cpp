#include "platform/foundation/Random.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace platform {

Random::Random(uint32_t seed) : engine_(seed) {}

void Random::SetSeed(uint32_t seed) {
    engine_.seed(seed);
}

int Random::NextInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Span fits in 32 bits even for [INT_MIN, INT_MAX). Plain modulo would favour small
    // results, so draws from the incomplete last block are thrown away and redrawn.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t blocks = (uint64_t{1} << 32) / span;
    const uint64_t limit = blocks * span;
    uint64_t bits;
    do {
        bits = engine_();
    } while (bits >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(bits % span));
}

float Random::UnitFromBits(uint32_t bits) {
    return static_cast<float>(static_cast<double>(bits) / 4294967295.0);
}

float Random::NextValue() {
    return UnitFromBits(engine_());
}

float Random::NextFloat(float min, float max) {
    if (!(max > min)) return min;
    const double value = min + (static_cast<double>(max) - min) * UnitFromBits(engine_());
    // Rounding back to float must not step outside the ends.
    return std::clamp(static_cast<float>(value), min, max);
}

namespace {

uint32_t SystemSeed() {
    try {
        return std::random_device{}();
    } catch (const std::exception&) {
        // No entropy source on this machine: the clock still makes runs differ.
        return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

}  // namespace

Random& Random::Default() {
    static Random instance{SystemSeed()};
    return instance;
}

void Random::Seed(uint32_t seed) {
    Default().SetSeed(seed);
}
int Random::Range(int minInclusive, int maxExclusive) {
    return Default().NextInt(minInclusive, maxExclusive);
}
float Random::Range(float min, float max) {
    return Default().NextFloat(min, max);
}
float Random::Value() {
    return Default().NextValue();
}

}  // namespace platform
