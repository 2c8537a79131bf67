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
    // Nothing while the last touch is still playing. Hits that follow closely on one another
    // (a volley) climb a pentatonic run, one step a touch played, from the plain touch.
    void PlaySoundTouchItem();
    // A fire ball's hit, in its own sound; nothing while that is still playing.
    void PlaySoundTouchFire();
    // The level-end screen's star `index` (0 .. 2) popping in, a note higher each.
    void PlaySoundStarPop(int index);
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

    // Seconds without a touch after which the run starts again from the plain touch.
    static constexpr double kRunGap = 0.6;
    static constexpr int kRunSteps = 5;

private:
    void FindSources();
    platform::ClipId touchUp_[kRunSteps];
    platform::ClipId touchFire_;
    platform::ClipId starPop_[3];
    platform::ClipId touchLast_;  // the touch clip played last
    int touchStep_ = 0;
    double touchAt_ = -1e9;
};
