#include "shell/services/ControlSound.h"

#include <string>

#include "platform/audio/Sound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "shell/services/GameSounds.h"

using platform::ClipId;

platform::Ref<ControlSound> ControlSound::instance;

namespace {

// A source that is not set plays nothing (its absence was logged when it was looked up).
void PlayFromStart(ClipId source) {
    if (source.Valid()) platform::Sound().Play(source);
}

void PlayUnlessPlaying(ClipId source) {
    if (!source.Valid()) return;
    platform::SoundDevice& device = platform::Sound();
    if (!device.IsPlaying(source)) device.Play(source);
}

}  // namespace

void ControlSound::OnCreate() {
    if (instance && instance.Get() != this) {
        platform::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    FindSources();
    // Only a root can outlive a scene load; on a child the service lives as long as its
    // root does (the boot scene makes it a root).
    if (!gameObject().Parent()) platform::GameObject::DontDestroyOnLoad(&gameObject());
}

void ControlSound::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void ControlSound::FindSources() {
    platform::SoundDevice& device = platform::Sound();
    // The device starts without clips: the game's effects are synthesised, once per run, on
    // the device's worker thread; their names are known at once.
    if (!device.FindClip("soundStart").Valid() && !device.FindClip("soundButton").Valid())
        GameSounds::AddTo(device);
    auto find = [&device](ClipId& source, const char* name) {
        if (source.Valid()) return;
        source = device.FindClip(name);
        if (!source.Valid()) platform::Log::Error(std::string("ControlSound: no sound named ") + name);
    };
    find(soundStart, "soundStart");
    find(soundTouchItem, "soundTouchItem");
    find(soundEndGameFail, "soundEndGameFail");
    find(soundWarning, "soundWarning");
    find(soundButton, "soundButton");
    find(soundWin, "soundWin");
    find(soundTouchBottom, "soundTouchBottom");
    find(soundBoom, "soundBoom");
    find(soundPlusBall, "soundPlusBall");
    find(soundLazer, "soundLazer");
    find(soundBroken, "soundBroken");
    find(soundStarWin, "soundStarWin");
    // The feel clips are extras: a device without them plays the sources alone.
    for (int i = 0; i < kRunSteps; ++i) touchUp_[i] = device.FindClip("soundTouchUp" + std::to_string(i + 1));
    for (int i = 0; i < 3; ++i) starPop_[i] = device.FindClip("soundStarPop" + std::to_string(i + 1));
    touchFire_ = device.FindClip("soundTouchFire");
}

void ControlSound::PlaySoundStart() {
    PlayFromStart(soundStart);
}
void ControlSound::PlaySoundTouchItem() {
    platform::SoundDevice& device = platform::Sound();
    if (touchLast_.Valid() && device.IsPlaying(touchLast_)) return;
    const double now = platform::Time::unscaledTime;
    if (now - touchAt_ > kRunGap) touchStep_ = 0;
    ClipId clip = touchStep_ == 0 ? soundTouchItem : touchUp_[touchStep_ - 1];
    if (!clip.Valid()) clip = soundTouchItem;
    if (!clip.Valid()) return;
    device.Play(clip);
    touchLast_ = clip;
    touchAt_ = now;
    if (touchStep_ < kRunSteps) ++touchStep_;
}
void ControlSound::PlaySoundTouchFire() {
    if (!touchFire_.Valid()) {
        PlaySoundTouchItem();
        return;
    }
    PlayUnlessPlaying(touchFire_);
}
void ControlSound::PlaySoundStarPop(int index) {
    if (index >= 0 && index < 3 && starPop_[index].Valid())
        PlayFromStart(starPop_[index]);
    else
        PlayStarWin();
}
void ControlSound::PlaySoundEndGameFail() {
    PlayFromStart(soundEndGameFail);
}
void ControlSound::PlaySoundWarning() {
    PlayFromStart(soundWarning);
}
void ControlSound::PlaySoundButton() {
    PlayFromStart(soundButton);
}
void ControlSound::PlaySoundWin() {
    PlayFromStart(soundWin);
}
void ControlSound::PlaySoundTouchBottom() {
    PlayFromStart(soundTouchBottom);
}
void ControlSound::PlaySoundBomb() {
    PlayFromStart(soundBoom);
}
void ControlSound::PlaySoundPlusBall() {
    PlayFromStart(soundPlusBall);
}
void ControlSound::PlaySoundLazer() {
    PlayUnlessPlaying(soundLazer);
}
void ControlSound::PlayBallBroken() {
    PlayFromStart(soundBroken);
}
void ControlSound::PlayStarWin() {
    PlayFromStart(soundStarWin);
}

// The device has one mute for all its clips, and the game's twelve are all it plays.
void ControlSound::OffSound() {
    platform::Sound().SetMutedAll(true);
}
void ControlSound::OnSound() {
    platform::Sound().SetMutedAll(false);
}
