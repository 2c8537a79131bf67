/*
 * Listens for the level-start event from Open() to Close() and plays the ready animation each time
 * it is raised.
 */
#include "shell/ReadyUI.h"

#include "playfield/shared/GameControllEvents.h"

void ReadyUI::Open() {
    UIBase::Open();
    // Removed first, so opening again without a close leaves one subscription and not two.
    GameControllEvents::evect_Start.Remove(this, &ReadyUI::Play);
    GameControllEvents::evect_Start.Add(this, &ReadyUI::Play);
}

void ReadyUI::Close() {
    UIBase::Close();
    GameControllEvents::evect_Start.Remove(this, &ReadyUI::Play);
}

void ReadyUI::Play() {
    ++plays_;
    if (animator) animator->Play(kReadyState);
}
