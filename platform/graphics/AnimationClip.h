#pragma once
// A short clip defined in code: keyframed position, scale, rotation, opacity and sprite of
// an object or of a child found by a path of names. Values between keys are linear;
// sprites switch at their key.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Math.h"

namespace platform {

enum class AnimatedProperty { PositionX, PositionY, Scale, ScaleX, ScaleY, Rotation, Opacity, Sprite };

struct Keyframe {
    Keyframe(float time, float value) : time(time), value(value) {}
    Keyframe(float time, float value, std::string sprite)
        : time(time), value(value), sprite(std::move(sprite)) {}
    float time = 0;
    float value = 0;
    std::string sprite;  // for AnimatedProperty::Sprite
};

struct AnimationTrack {
    std::string path;  // child path from the animated object; empty: the object itself
    AnimatedProperty property = AnimatedProperty::Opacity;
    std::vector<Keyframe> keys;  // by time

    float Sample(float t) const;
    const std::string& SpriteAt(float t) const;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    AnimationClip& Track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
};

using ClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace platform
