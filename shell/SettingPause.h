#pragma once
// The pause panel ("PanelPause"), opened by name by the pause button and the back key in
// play; the opener stops time. It shows the sound switch, opens help and the two
// confirmations (replay, back to the menu), and continues play. It reports itself to the
// reward service as the settings window (103) whenever it is switched on and off.
//
// `sound` is the switch both sound toggles share (pause panel and menu settings): on at
// every start of the program and never saved.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"
#include "shell/services/SoundSetting.h"
#include "ui/UIBase.h"

class SettingPause : public UIBaseOf<SettingPause>, public SettingPauseSound {
public:
    static constexpr const char* NAME = "PanelPause";
    static constexpr const char* kSoundOnLabel = "音效  开";
    static constexpr const char* kSoundOffLabel = "音效  关";

    std::string soundOn = "icon_sound_on";
    std::string soundOff = "icon_sound_off";
    platform::Ref<platform::Text> textSound;
    platform::Ref<platform::UiImage> imgSound;
    platform::Ref<platform::GameObject> panelHowtoPlay;
    platform::Ref<platform::GameObject> panelBackToRetry;
    platform::Ref<platform::GameObject> panelBackToMenu;

    void OnEnable() override;
    void OnDisable() override;
    // The program is closing: the window's close is reported now, while the service is
    // still there, so every show has its close.
    void OnApplicationQuit() override;
    void DeclareRefs(platform::RefList& refs) override;

    void ButSound();
    void ButHowtoPlay();
    void ButRetry();
    void ButContinue();
    void ButtonMenu();

    // The sound toggle both panels share: flips `sound` and the mute, and shows the new
    // state with the given labels.
    static void ToggleSound(platform::UiImage* image, platform::Text* text, const std::string& on,
                            const std::string& off, const char* onLabel, const char* offLabel);
    // Shows the current state without changing it.
    static void ShowSound(platform::UiImage* image, platform::Text* text, const std::string& on,
                          const std::string& off, const char* onLabel, const char* offLabel);

private:
    bool shown_ = false;  // its show reported, its close not yet
};
