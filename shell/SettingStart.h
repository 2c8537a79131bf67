#pragma once
// The menu's settings panel: the sound switch (shared with the pause panel), shown as
// "Sound On" / "Sound Off".
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

class SettingStart : public platform::BehaviourOf<SettingStart> {
public:
    static constexpr const char* kSoundOnLabel = "Sound On";
    static constexpr const char* kSoundOffLabel = "Sound Off";

    platform::Ref<platform::UiImage> imgSound;
    platform::Ref<platform::Text> textSound;
    std::string soundOn = "icon_sound_on";
    std::string soundOff = "icon_sound_off";

    void OnEnable() override;
    void DeclareRefs(platform::RefList& refs) override;

    void ButtonSound();
    // Switches the panel off at once (the close button slides it out instead).
    void ButtonClose();
};
