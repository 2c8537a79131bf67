/*
 * Shows and flips the shared sound switch in the menu through SettingPause's static functions, so
 * a change made in either panel appears in the other when that one is next switched on.
 */
#include "shell/SettingStart.h"

#include "platform/core/GameObject.h"
#include "shell/SettingPause.h"

void SettingStart::DeclareRefs(platform::RefList& refs) {
    refs(imgSound);
    refs(textSound);
}

void SettingStart::OnEnable() {
    SettingPause::ShowSound(imgSound.Get(), textSound.Get(), soundOn, soundOff, kSoundOnLabel,
                            kSoundOffLabel);
}

void SettingStart::ButtonSound() {
    SettingPause::ToggleSound(imgSound.Get(), textSound.Get(), soundOn, soundOff, kSoundOnLabel,
                              kSoundOffLabel);
}

void SettingStart::ButtonClose() {
    gameObject().SetActive(false);
}
