/*
 * Builds keyframe tracks and evaluates them at a given time. Track sorts the keys once, and both
 * lookups rely on that order.
 */
#include "platform/graphics/AnimationClip.h"

#include <algorithm>

namespace platform {

float AnimationTrack::Sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            // With keys (0, 0) and (0.2, 1), t = 0.05 gives k = 0.25 and the value 0.25.
            float k = span > 0 ? (t - a.time) / span : 1;
            return a.value + (b.value - a.value) * k;
        }
    }
    return keys.back().value;
}

const std::string& AnimationTrack::SpriteAt(float t) const {
    static const std::string kNone;
    const std::string* current = &kNone;
    for (const Keyframe& k : keys) {
        // The last key at or before t wins; before the first key the result is the empty string.
        if (k.time <= t) current = &k.sprite;
    }
    return *current;
}

AnimationClip& AnimationClip::Track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // length only grows, so it covers the latest key of all tracks added and keeps a longer value
    // set beforehand.
    for (const Keyframe& k : keys) length = std::max(length, k.time);
    tracks.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

}  // namespace platform
