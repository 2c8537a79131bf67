#pragma once
// The ranges the play field works in, for every number that comes from outside it: the
// level texts, the start-ball table, the remote ball bonus and the saved game. A number
// outside is brought to the nearest end where it enters, with a log line, so that no
// counter further on (a doubled square, the ball counts, the score) can overflow.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/foundation/Log.h"

namespace PlayBounds {

// A piece's number as a level or a save gives it; a doubled square holds twice that.
inline constexpr int32_t kMaxPieceValue = 999'999;
// Balls of a level's start and of the remote bonus either way.
inline constexpr int32_t kMaxStartBalls = 999;
// Any ball count of a volley: start balls and bonus, then the extra-balls prop doubling
// them and every pickup of the largest level adding one.
inline constexpr int32_t kMaxBalls = 99'999;
// A score; far beyond what destroying every piece of the largest level can give.
inline constexpr int32_t kMaxScore = 1'000'000'000;
// Level texts (and the saved board texts made from them) larger than this are refused
// unread: the largest shipped level is a few hundred bytes.
inline constexpr size_t kMaxLevelTextBytes = 128 * 1024;

// value within [lo, hi]; one log line naming `what` when it was not.
inline int32_t Bounded(int64_t value, int32_t lo, int32_t hi, const std::string& what) {
    if (value >= lo && value <= hi) return static_cast<int32_t>(value);
    const int32_t bounded = static_cast<int32_t>(std::clamp<int64_t>(value, lo, hi));
    platform::Log::Error(what + " is " + std::to_string(value) + "; the game uses " +
                         std::to_string(bounded));
    return bounded;
}

// a + b without overflow, held at the int range's ends.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

}  // namespace PlayBounds
