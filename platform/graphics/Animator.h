#pragma once
// Plays named states, each a clip, on its object. Playing a state the animator lacks logs
// one line and changes nothing. A finished one-shot clip holds its last frame.
#include <string>
#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/graphics/AnimationClip.h"

namespace platform {

class Animator : public BehaviourOf<Animator> {
public:
    void AddState(ClipRef clip);
    bool HasState(const std::string& name) const { return states_.count(name) > 0; }
    void Play(const std::string& state);
    // Leaves the object as it is and stops.
    void Stop() { current_.reset(); }

    const std::string& CurrentState() const;
    bool IsPlaying() const;
    float StateTime() const { return time_; }
    // Animates on unscaled time (panels that move while the game is paused).
    bool unscaledTime = false;

    void OnUpdate() override;

private:
    void Apply();
    std::unordered_map<std::string, ClipRef> states_;
    ClipRef current_;
    float time_ = 0;
};

}  // namespace platform
