/*
 * Throws paper strips up from one height and lets them flutter down across a canvas. Play draws
 * each strip's start, velocity and sway, then switches the object on. OnUpdate moves the strips
 * step by step, and Place turns that state into position, width and alpha. When the time is up the
 * object switches itself off.
 */
#include "playfield/Confetti.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiImage.h"
#include "playfield/EffectRandom.h"
#include "playfield/PlayColours.h"

using platform::Vec2;

namespace {
constexpr float kGravity = -1500;  // canvas units per second squared
constexpr float kDrag = 1.6f;      // paper slows fast: it drifts down once thrown
}  // namespace

void Confetti::DeclareRefs(platform::RefList& refs) {
    for (auto& strip : strips) refs(strip);
}

void Confetti::Play() {
    platform::Random& random = EffectRandom::Stream();
    for (int i = 0; i < kStrips; ++i) {
        Strip& s = state_[size_t(i)];
        s.at = {random.NextFloat(-0.15f, 0.15f) * width, fromY};
        s.velocity = {random.NextFloat(-0.9f, 0.9f) * width, random.NextFloat(700, 1500)};
        s.flutter = random.NextFloat(6, 14);
        s.phase = random.NextFloat(0, 2 * platform::kPi);
        if (platform::UiImage* strip = strips[size_t(i)].Get())
            strip->color = PlayColours::kPieces[size_t(i) % PlayColours::kPieces.size()].fill;
    }
    t_ = 0;
    playing_ = true;
    gameObject().SetActive(true);
    // Placed at once, so the strips do not first appear where an earlier throw ended.
    for (int i = 0; i < kStrips; ++i) Place(i);
}

void Confetti::OnUpdate() {
    if (!playing_) return;
    // Unscaled time keeps the strips moving even when game time is slowed or stopped.
    const float dt = platform::Time::unscaledDeltaTime;
    t_ += dt;
    if (t_ >= kSeconds) {
        // Switching off leads to OnDisable, which clears playing_.
        gameObject().SetActive(false);
        return;
    }
    // An exponential decay slows the strips equally over a second whatever the frame rate.
    const float slow = std::exp(-kDrag * dt);
    for (Strip& s : state_) {
        // Drag and gravity alone would level off near 1500 / 1.6, about 937 units per second, so
        // the cap below decides the final fall speed.
        s.velocity = {s.velocity.x * slow, s.velocity.y * slow + kGravity * dt};
        // Falling paper reaches its own slow speed and sways.
        if (s.velocity.y < -380) s.velocity.y = -380;
        s.at = s.at + s.velocity * dt;
    }
    for (int i = 0; i < kStrips; ++i) Place(i);
}

void Confetti::OnDisable() {
    playing_ = false;
}

void Confetti::Place(int i) {
    platform::UiImage* strip = strips[size_t(i)].Get();
    if (!strip) return;
    const Strip& s = state_[size_t(i)];
    platform::RectTransform* rect = strip->gameObject().GetComponent<platform::RectTransform>();
    if (!rect) return;
    const float sway = std::sin(s.phase + t_ * s.flutter);
    rect->anchoredPosition = {s.at.x + 18 * sway, s.at.y};
    // A strip turning over in the air: it narrows and widens.
    rect->transform().SetLocalScale(
        {std::abs(std::cos(s.phase + t_ * s.flutter * 0.7f)) * 0.9f + 0.1f, 1, 1});
    // Opaque until the last half second, then linear: 0.25 s before the end, alpha is 0.5.
    const float fadeFrom = kSeconds - 0.5f;
    strip->color.a = t_ < fadeFrom ? 1 : std::max(0.0f, (kSeconds - t_) / 0.5f);
}
