#include "playfield/OffGameObject.h"

#include "platform/audio/Sound.h"
#include "platform/core/GameObject.h"
#include "shell/services/SoundSetting.h"

void OffGameObject::OnEnable() {
    if (offTime) StartRoutine(OffLater());
    // A beam whose builder set no source uses the game's laser sound.
    if (lazer && !audioLazer.Valid()) audioLazer = platform::Sound().FindClip("soundLazer");
    if (lazer && SettingPauseSound::sound && audioLazer.Valid()) platform::Sound().Play(audioLazer);
}

void OffGameObject::Off() {
    gameObject().SetActive(false);
}

platform::Routine OffGameObject::OffLater() {
    co_await platform::WaitSeconds(timeOff);
    Off();
}
