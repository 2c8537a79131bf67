/*
 * Poses the hand purely from the loop time `t_`: OnEnable rewinds it, OnUpdate advances it, and
 * both end in Apply, which picks the beat and writes position, scale and opacity. Nothing else
 * carries over between frames, so a long frame cannot leave the hand out of place.
 */
#include "playfield/LessonHand.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiImage.h"

using platform::Vec2;

namespace {
// The loop's beats, in seconds: come in, press, drag, hold, let go, rest.
constexpr float kIn = 0.35f, kPress = 0.5f, kDrag = 1.35f, kHold = 1.55f, kRelease = 1.8f;
constexpr float kFingerDown = 0.82f;  // the hand's scale while pressing

// Smoothstep: the slope is zero at both ends, so beats join without a jerk. 0.25 gives 0.15625 and
// 0.5 gives 0.5.
float Ease(float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    return k * k * (3 - 2 * k);
}
}  // namespace

void LessonHand::DeclareRefs(platform::RefList& refs) {
    refs(rect);
    refs(image);
}

void LessonHand::OnEnable() {
    t_ = 0;
    Apply();
}

void LessonHand::OnUpdate() {
    // fmod keeps the overshoot: 2.39 plus 0.02 wraps to 0.01.
    t_ = std::fmod(t_ + platform::Time::unscaledDeltaTime, kLoopSeconds);
    Apply();
}

void LessonHand::Apply() {
    Vec2 at = press;
    float scale = 1, alpha = 1;
    if (t_ < kIn) {
        // Comes in from below, fading in.
        const float k = Ease(t_ / kIn);
        at = press + Vec2{0, -120 * (1 - k)};
        alpha = k;
    } else if (t_ < kPress) {
        scale = 1 - (1 - kFingerDown) * Ease((t_ - kIn) / (kPress - kIn));
    } else if (t_ < kDrag) {
        // At t_ = 0.925 the drag is half done, so the default drag puts the hand 80 units left of
        // `press`.
        at = press + drag * Ease((t_ - kPress) / (kDrag - kPress));
        scale = kFingerDown;
    } else if (t_ < kHold) {
        at = press + drag;
        scale = kFingerDown;
    } else if (t_ < kRelease) {
        // Lets go: the finger lifts and the hand fades.
        const float k = Ease((t_ - kHold) / (kRelease - kHold));
        at = press + drag + Vec2{0, 30 * k};
        scale = kFingerDown + (1 - kFingerDown) * k;
        alpha = 1 - k;
    } else {
        alpha = 0;
    }
    if (platform::RectTransform* r = rect.Get()) {
        r->anchoredPosition = at;
        r->transform().SetLocalScale({scale, scale, 1});
    }
    if (platform::UiImage* i = image.Get()) i->color.a = alpha;
}
