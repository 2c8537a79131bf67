/*
 * Opening subscribes Play to the level-start event, removing it first so that repeated opens still
 * give one animation per event.
 */
#include "shell/ReadyUI.h"

#include "playfield/GameControll.h"

void ReadyUI::Open() {
    UIBase::Open();
    GameControll::evect_Start.Remove(this, &ReadyUI::Play);
    GameControll::evect_Start.Add(this, &ReadyUI::Play);
}

void ReadyUI::Close() {
    UIBase::Close();
    GameControll::evect_Start.Remove(this, &ReadyUI::Play);
}

void ReadyUI::Play() {
    ++plays_;
    if (animator) animator->Play(kReadyState);
}
