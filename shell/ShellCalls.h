#pragma once
// Small calls the shell's panels share: the button sound and the reward service's window
// reports, each doing nothing when its service is not there (tests, the engine demo).
#include <cstdint>

namespace ShellCalls {

void ButtonSound();
void WindowShown(int32_t windowId);
void WindowClosed(int32_t windowId);

}  // namespace ShellCalls
