/*
 * Shows whatever level SetData is given, so a cell can be reused as the map scrolls. The lock,
 * stars and glow come from levelUnlock and the saved star count, and a tap starts the level shown
 * last.
 */
#include "shell/SelectLevel.h"

#include "platform/prefs/PreferencesStore.h"
#include "playfield/GameControll.h"
#include "shell/ShellCalls.h"

void SelectLevel::Remap(const platform::CloneMap& map) {
    panelLoading.Remap(map);
    txtLevel.Remap(map);
    imgLock.Remap(map);
    for (auto& star : stars) star.Remap(map);
    button.Remap(map);
    effect.Remap(map);
}

void SelectLevel::OnCreate() {
    if (!button) return;
    button->onClick.Remove(this, &SelectLevel::Level);
    button->onClick.Add(this, &SelectLevel::Level);
}

void SelectLevel::SetData(int index) {
    level = index;
    // A number keeps to the string's own buffer: no allocation while the map scrolls.
    if (txtLevel) txtLevel->text = std::to_string(index);
    // With levelUnlock at 12, level 12 is open and glows, while 13 is locked and shows no stars.
    const bool locked = levelUnlock < index;
    if (imgLock) imgLock->gameObject().SetActive(locked);
    if (button) button->interactable = !locked;
    // The star count is saved under the bare level number; a value of 2 lights stars 0 and 1.
    const int earned = locked ? 0 : platform::Prefs().GetInt(std::to_string(index));
    for (int i = 0; i < kStars; ++i) {
        platform::UiImage* star = stars[static_cast<size_t>(i)].Get();
        if (!star) continue;
        star->gameObject().SetActive(!locked);
        if (!locked) star->sprite = i < earned ? starOn : starOff;
    }
    if (effect) effect->SetActive(index == levelUnlock);
}

void SelectLevel::Level() {
    ShellCalls::ButtonSound();
    // Set before the loading panel goes on, so the choice is already in place when the panel
    // starts.
    GameControll::levelPlaying = level;
    if (panelLoading) panelLoading->SetActive(true);
}
