/*
 * Jitters an object's position briefly, then puts it back. Kick fills the countdown left_, and
 * OnUpdate applies a shrinking random offset from rest_ while it runs. Settle restores rest_ when
 * time runs out or the object is disabled.
 */
#include "playfield/BoardShake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "playfield/EffectRandom.h"

void BoardShake::OnCreate() {
    instance_ = this;
    rest_ = transform().Position();
}

void BoardShake::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void BoardShake::OnDisable() {
    Settle();
}

void BoardShake::Kick() {
    BoardShake* shake = instance_.Get();
    if (!shake || !shake->gameObject().ActiveInHierarchy()) return;
    // Mid-shake the position is already nudged; reading it again would make repeated kicks drift
    // the resting place.
    if (shake->left_ <= 0) shake->rest_ = shake->transform().Position();
    shake->left_ = kSeconds;
}

void BoardShake::OnUpdate() {
    if (left_ <= 0) return;
    left_ -= platform::Time::deltaTime;
    if (left_ <= 0) {
        left_ = 0;
        Settle();
        return;
    }
    // Shrinks linearly: with 0.125 s left, reach is 0.045.
    const float reach = kReach * (left_ / kSeconds);
    platform::Random& random = EffectRandom::Stream();
    shaken_ = true;
    transform().SetPosition(
        {rest_.x + random.NextFloat(-reach, reach), rest_.y + random.NextFloat(-reach, reach), rest_.z});
}

void BoardShake::Settle() {
    // Only a shake's own nudge is undone: a camera moved by anyone else stays put.
    if (left_ > 0 || shaken_) transform().SetPosition(rest_);
    left_ = 0;
    shaken_ = false;
}
