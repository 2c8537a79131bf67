/*
 * Fills one map cell for a level number and starts that level when the cell is tapped. SetData()
 * compares the number with the shared levelUnlock, which must therefore be current before cells
 * are filled, and Level() starts whichever number was set last.
 */
#include "shell/SelectLevel.h"

#include "platform/prefs/PreferencesStore.h"
#include "playfield/GameControllView.h"
#include "shell/ShellCalls.h"

void SelectLevel::DeclareRefs(platform::RefList& refs) {
    refs(panelLoading);
    refs(txtLevel);
    refs(imgLock);
    for (auto& star : stars) refs(star);
    refs(button);
    refs(effect);
}

void SelectLevel::SetData(int index) {
    level = index;
    // A number keeps to the string's own buffer: no allocation while the map scrolls.
    if (txtLevel) txtLevel->text = std::to_string(index);
    const bool locked = levelUnlock < index;
    if (imgLock) imgLock->gameObject().SetActive(locked);
    if (button) button->interactable = !locked;
    // Stars are saved under the bare level number. With 2 saved for level 5, the first two stars
    // are on and the third off.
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
    GameControllView::ChooseLevel(level);
    if (panelLoading) panelLoading->SetActive(true);
}
