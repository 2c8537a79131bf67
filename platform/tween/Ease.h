#pragma once
// Easing curves: the usual standard shapes. Each maps progress 0..1 to 0..1, exactly 0 at
// the start and exactly 1 at the end; Back and Elastic swing outside that range between.
namespace platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses when it is given no curve.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress outside 0..1 is clamped first.
float Evaluate(Ease ease, float t);

}  // namespace platform
