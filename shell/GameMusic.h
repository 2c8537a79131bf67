#pragma once
// The background music: the menu's loop in the menu, the play loop in play, each played
// again as it ends, and turned down where it stands while a dialog or panel is up (the
// reward dialog, the box, the limited-time shell, the withdrawal screens; in play the pause
// panel and everything it opens, the revive and the level end; in the menu its settings and
// the quit confirmation; and while the game's time stands still, as it does under a video
// or the service's page), up again as it goes. On the sound service's object, so it lives
// for the whole run; the sound switch mutes it with every other clip.
#include <string_view>

#include "platform/audio/SoundDevice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}  // namespace platform

class GameMusic : public platform::BehaviourOf<GameMusic> {
public:
    // A loop and whether it is turned down.
    enum class Track { None, Menu, MenuQuiet, Play, PlayQuiet };
    // The loop's volume under a dialog.
    static constexpr float kQuietVolume = 0.36f;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void DeclareRefs(platform::RefList& refs) override;

    Track Playing() const { return playing_; }
    // What should sound now: by scene and by whether a dialog is up (`menuSettings`: the
    // menu scene's settings panel, if there is one).
    static Track Wanted(const platform::GameObject* menuSettings);

private:
    platform::ClipId Clip(Track track) const;
    static bool Quiet(Track track);
    void Start(platform::SoundDevice& device);
    platform::ClipId menu_, play_;
    Track playing_ = Track::None;
    platform::Ref<platform::GameObject> menuSettings_;
};
