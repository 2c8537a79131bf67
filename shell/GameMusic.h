#pragma once
// The background music: the menu's loop in the menu, the play loop in play, each played
// again as it ends, and its quieter twin while a dialog or panel is up (the reward dialog,
// the box, the pause panel, the withdrawal screens). On the sound service's object, so it
// lives for the whole run; the sound switch mutes it with every other clip.
#include <string_view>

#include "platform/audio/SoundDevice.h"
#include "platform/core/Behaviour.h"

class GameMusic : public platform::BehaviourOf<GameMusic> {
public:
    enum class Track { None, Menu, MenuQuiet, Play, PlayQuiet };

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

    Track Playing() const { return playing_; }
    // What should sound now: by scene and by whether a dialog is up.
    static Track Wanted();

private:
    platform::ClipId Clip(Track track) const;
    void Start(platform::SoundDevice& device);
    platform::ClipId menu_, menuQuiet_, play_, playQuiet_;
    Track playing_ = Track::None;
};
