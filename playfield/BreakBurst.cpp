/*
 * Throws a ring of chips outward and fades them as they fall. OnEnable draws each chip's velocity
 * and spin once, and OnUpdate only advances t_. Apply works out the whole picture from t_ and
 * those stored values, so it can be called again at any moment, as Tint does.
 */
#include "playfield/BreakBurst.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/SpriteRenderer.h"
#include "playfield/EffectRandom.h"

using platform::Vec2;

namespace {
constexpr float kGravity = -9.0f;  // world units per second squared: the chips fall as they fly
constexpr float kMinSpeed = 2.2f, kMaxSpeed = 4.2f;
}  // namespace

void BreakBurst::DeclareRefs(platform::RefList& refs) {
    for (auto& chip : chips) refs(chip);
    refs(ring);
}

void BreakBurst::OnEnable() {
    platform::Random& random = EffectRandom::Stream();
    for (int i = 0; i < kChips; ++i) {
        // Spread round the circle, each a little off its eighth, upward a little more.
        const float angle = (float(i) + random.NextFloat(-0.35f, 0.35f)) * (2 * platform::kPi / kChips);
        const float speed = random.NextFloat(kMinSpeed, kMaxSpeed);
        // The added 0.35 lifts the whole ring: a chip aimed straight up leaves at 1.35 times its
        // speed, one aimed straight down at 0.65.
        velocity_[size_t(i)] = Vec2{std::cos(angle), std::sin(angle) + 0.35f} * speed;
        spin_[size_t(i)] = random.NextFloat(-540.0f, 540.0f);
    }
    // Each showing starts white again, so Tint has to come after the object is switched on.
    colour_ = {1, 1, 1, 1};
    t_ = 0;
    running_ = true;
    Apply();
}

void BreakBurst::Tint(platform::Color colour) {
    colour_ = colour;
    Apply();
}

void BreakBurst::OnUpdate() {
    if (!running_) return;
    t_ += platform::Time::deltaTime;
    if (t_ >= kSeconds) {
        // Clearing running_ before the last Apply makes fade exactly 0, which leaves the chips
        // invisible.
        t_ = kSeconds;
        running_ = false;
    }
    Apply();
}

void BreakBurst::Apply() {
    const float k = t_ / kSeconds;  // 0 .. 1
    // Fades slowly at first: halfway through, k = 0.5 and the chips keep 0.75 of their alpha.
    const float fade = running_ ? 1 - k * k : 0;
    for (int i = 0; i < kChips; ++i) {
        platform::SpriteRenderer* chip = chips[size_t(i)].Get();
        if (!chip) continue;
        const Vec2 v = velocity_[size_t(i)];
        platform::Transform& at = chip->transform();
        at.SetLocalPosition({v.x * t_, v.y * t_ + 0.5f * kGravity * t_ * t_, 0});
        at.SetLocalRotation(spin_[size_t(i)] * t_);
        const float size = 1 - 0.5f * k;
        at.SetLocalScale({size, size, 1});
        chip->color = colour_.WithAlpha(colour_.a * fade);
    }
    // The ring's swell and fade are its clip's; its colour is the piece's.
    if (platform::SpriteRenderer* r = ring.Get()) r->color = colour_.WithAlpha(r->color.a);
}
