#pragma once
// The sound service: one operation per sound effect of the game, and the global mute.
// One per run, on an object that survives scene loads; everyone reaches it through
// `ControlSound::instance` (empty until the object exists, so callers check it).
//
// The twelve sources are clips of platform::Sound(). A source left unset by the scene
// builder is found by its own name ("soundStart" ... "soundStarWin") when the service is
// created; if the device has none of the game's clips yet, the synthesised default set is
// added first.
#include "platform/audio/SoundDevice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

class ControlSound : public platform::BehaviourOf<ControlSound> {
public:
    // The live service; reads empty once its object is gone.
    static platform::Ref<ControlSound> instance;

    // The first one created becomes `instance` and survives scene loads; a later one
    // destroys its own object.
    void OnCreate() override;
    void OnDestroy() override;

    void PlaySoundStart();
    void PlaySoundTouchItem();  // nothing while it is still playing
    void PlaySoundEndGameFail();
    void PlaySoundWarning();
    void PlaySoundButton();
    void PlaySoundWin();
    void PlaySoundTouchBottom();
    void PlaySoundBomb();
    void PlaySoundPlusBall();
    void PlaySoundLazer();  // nothing while it is still playing
    void PlayBallBroken();
    void PlayStarWin();

    // Mute and unmute every source. Muted sources still "play", silently, so the two
    // unless-playing operations behave the same either way.
    void OffSound();
    void OnSound();

    // The sources, in the order of the game's sound set; set by the scene builder or
    // found by name at creation.
    platform::ClipId soundStart;
    platform::ClipId soundTouchItem;
    platform::ClipId soundEndGameFail;
    platform::ClipId soundWarning;
    platform::ClipId soundButton;
    platform::ClipId soundWin;
    platform::ClipId soundTouchBottom;
    platform::ClipId soundBoom;
    platform::ClipId soundPlusBall;
    platform::ClipId soundLazer;
    platform::ClipId soundBroken;
    platform::ClipId soundStarWin;

private:
    void FindSources();
};
