#pragma once
// Seedable random numbers that come out the same on every machine and standard library.
// The C++ standard fixes std::mt19937 bit for bit, but not the std::uniform_*_distribution
// classes, so the mapping from raw bits to ranges is done here by hand.
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(uint32_t seed = std::mt19937::default_seed);

    void SetSeed(uint32_t seed);

    // Half-open [minInclusive, maxExclusive); minInclusive when the range is empty.
    int NextInt(int minInclusive, int maxExclusive);
    // Closed [min, max]: both ends can come out. min when max <= min.
    float NextFloat(float min, float max);
    // Closed [0, 1].
    float NextValue();

    // Maps 32 raw bits onto [0, 1] with 0 -> 0 and 0xffffffff -> 1 exactly.
    static float UnitFromBits(uint32_t bits);

    // The process-wide generator. It starts from a seed taken from the system, so two runs
    // differ unless Seed() fixes it (tests, replays, the bot).
    static void Seed(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float min, float max);
    static float Value();
    static Random& Default();

private:
    std::mt19937 engine_;
};

}  // namespace platform
