/*
 * Runs the pause panel and the sound switch it shares with the menu settings. The two static
 * functions hold the switch logic and take the widgets, sprites and labels as arguments, so each
 * panel passes its own. Switching the panel on reports the window shown and switching it off
 * reports it closed, paired through shown_.
 */
#include "shell/SettingPause.h"

#include "platform/core/Time.h"
#include "reward/bridge/GameWindowID.h"
#include "shell/BackDeviceGame.h"
#include "shell/ShellCalls.h"
#include "shell/services/ControlSound.h"
#include "ui/UIManager.h"

using platform::Text;
using platform::UiImage;

void SettingPause::DeclareRefs(platform::RefList& refs) {
    refs(textSound);
    refs(imgSound);
    refs(panelHowtoPlay);
    refs(panelBackToRetry);
    refs(panelBackToMenu);
}

void SettingPause::ShowSound(UiImage* image, Text* text, const std::string& on, const std::string& off,
                             const char* onLabel, const char* offLabel) {
    if (image) image->sprite = sound ? on : off;
    if (text) text->text = sound ? onLabel : offLabel;
}

void SettingPause::ToggleSound(UiImage* image, Text* text, const std::string& on, const std::string& off,
                               const char* onLabel, const char* offLabel) {
    ShellCalls::ButtonSound();
    ControlSound* service = ControlSound::instance.Get();
    // The flag flips even when there is no sound service, so the icon and label still follow the
    // press.
    if (!sound) {
        if (service) service->OnSound();
        sound = true;
    } else {
        if (service) service->OffSound();
        sound = false;
    }
    ShowSound(image, text, on, off, onLabel, offLabel);
}

void SettingPause::OnEnable() {
    // The switch may have been flipped in the menu settings since this panel was last up, so the
    // widgets are refreshed here.
    ShowSound(imgSound.Get(), textSound.Get(), soundOn, soundOff, kSoundOnLabel, kSoundOffLabel);
    ShellCalls::WindowShown(GameWindowID::Settings);
    shown_ = true;
}

void SettingPause::OnDisable() {
    // Quitting calls this directly, so the flag keeps a later disable from reporting a second
    // close.
    if (shown_) ShellCalls::WindowClosed(GameWindowID::Settings);
    shown_ = false;
}

void SettingPause::OnApplicationQuit() {
    OnDisable();
}

void SettingPause::ButSound() {
    ToggleSound(imgSound.Get(), textSound.Get(), soundOn, soundOff, kSoundOnLabel, kSoundOffLabel);
}

void SettingPause::ButHowtoPlay() {
    ShellCalls::ButtonSound();
    if (panelHowtoPlay) panelHowtoPlay->SetActive(true);
}

void SettingPause::ButRetry() {
    ShellCalls::ButtonSound();
    if (panelBackToRetry) panelBackToRetry->SetActive(true);
}

void SettingPause::ButtonMenu() {
    if (panelBackToMenu) panelBackToMenu->SetActive(true);
}

void SettingPause::ButContinue() {
    ShellCalls::ButtonSound();
    BackDeviceGame::status = BackDeviceGame::kPlaying;
    // OnDisable() only reports the window, so play and time are restored here before the panel
    // closes.
    platform::Time::timeScale = 1;
    if (UIManager* panels = UIManager::Instance()) panels->Close(NAME);
}
