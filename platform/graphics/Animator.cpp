/*
 * Drives an object's transform, opacity and sprite from the current clip. Play picks a state and
 * rewinds the clock, OnUpdate advances it, and both go through Apply, which samples every track
 * and writes the values to the object or a named child. Apply dereferences current_ unchecked, so
 * callers make sure it is set.
 */
#include "platform/graphics/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/Tinted.h"

namespace platform {

void Animator::AddState(ClipRef clip) {
    // States are keyed by the clip's own name, so a second clip with the same name replaces the
    // first. A clip already playing lives on, because current_ shares ownership.
    if (clip) states_[clip->name] = std::move(clip);
}

void Animator::Play(const std::string& state) {
    auto it = states_.find(state);
    if (it == states_.end()) {
        Log::Debug("animator on " + gameObject().Name() + " has no state " + state);
        return;
    }
    current_ = it->second;
    time_ = 0;
    // Applying at once shows the first frame now instead of at the next update.
    Apply();
}

const std::string& Animator::CurrentState() const {
    static const std::string kNone;
    return current_ ? current_->name : kNone;
}

bool Animator::IsPlaying() const {
    // A finished one-shot clip stops counting as playing, yet it stays current and CurrentState
    // still names it.
    return current_ && (current_->loop || time_ < current_->length);
}

void Animator::OnUpdate() {
    if (!current_) return;
    time_ += unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    Apply();
}

void Animator::Apply() {
    float t = time_;
    // A looping clip of length 0.5 at time 1.2 is sampled at 0.2. The length test avoids fmod by
    // zero, which gives NaN; one-shot clips run past their end and Sample holds the last key.
    if (current_->loop && current_->length > 0) t = std::fmod(t, current_->length);
    for (const AnimationTrack& track : current_->tracks) {
        GameObject* target = track.path.empty() ? &gameObject() : gameObject().FindChild(track.path);
        if (!target) continue;
        Transform& tr = target->transform();
        float v = track.Sample(t);
        switch (track.property) {
            case AnimatedProperty::PositionX: {
                // Reading the position back keeps the other axis, so X and Y tracks can run
                // together.
                Vec3 p = tr.LocalPosition();
                tr.SetLocalPosition({v, p.y, p.z});
                break;
            }
            case AnimatedProperty::PositionY: {
                Vec3 p = tr.LocalPosition();
                tr.SetLocalPosition({p.x, v, p.z});
                break;
            }
            case AnimatedProperty::Scale:
                tr.SetLocalScale({v, v, 1});
                break;
            case AnimatedProperty::ScaleX:
                tr.SetLocalScale({v, tr.LocalScale().y, 1});
                break;
            case AnimatedProperty::ScaleY:
                tr.SetLocalScale({tr.LocalScale().x, v, 1});
                break;
            case AnimatedProperty::Rotation:
                tr.SetLocalRotation(v);
                break;
            case AnimatedProperty::Opacity:
                for (const auto& c : target->Components())
                    if (auto* tinted = dynamic_cast<Tinted*>(c.get())) tinted->SetOpacity(v);
                break;
            case AnimatedProperty::Sprite:
                if (auto* sr = target->GetComponent<SpriteRenderer>()) {
                    const std::string& name = track.SpriteAt(t);
                    // Before the first sprite key the name is empty, and the object keeps the
                    // sprite it has.
                    if (!name.empty()) sr->sprite = name;
                }
                break;
        }
    }
}

}  // namespace platform
