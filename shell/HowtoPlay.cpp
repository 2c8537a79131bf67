#include "shell/HowtoPlay.h"

#include "shell/BackDeviceGame.h"
#include "shell/ShellCalls.h"

void HowtoPlay::DeclareRefs(platform::RefList& refs) {
    refs(imgSlide);
    refs(text);
    refs(butPrevious);
    refs(butNext);
    refs(caption);
}

void HowtoPlay::ShowPage() {
    if (imgSlide) imgSlide->sprite = tut[state - 1];
    if (text) text->text = std::to_string(state) + "/" + std::to_string(kPages);
    if (caption) caption->text = captions[state - 1];
}

void HowtoPlay::OnEnable() {
    state = 1;
    ShowPage();
    if (butPrevious) butPrevious->SetActive(false);
    if (butNext) butNext->SetActive(true);
    BackDeviceGame::status = BackDeviceGame::kHelp;
}

void HowtoPlay::ButNext() {
    ShellCalls::ButtonSound();
    if (state < 1 || state >= kPages) return;
    if (state == 1 && butPrevious) butPrevious->SetActive(true);
    ++state;
    ShowPage();
    if (state == kPages && butNext) butNext->SetActive(false);
}

void HowtoPlay::ButPrevious() {
    ShellCalls::ButtonSound();
    if (state <= 1 || state > kPages) return;
    if (state == kPages && butNext) butNext->SetActive(true);
    --state;
    ShowPage();
    if (state == 1 && butPrevious) butPrevious->SetActive(false);
}

void HowtoPlay::ButClose() {
    ShellCalls::ButtonSound();
    BackDeviceGame::status = BackDeviceGame::kPause;
    gameObject().SetActive(false);
}
