/*
 * Forwards each call to its service object, looked up afresh every time, so callers hold no
 * pointer that could outlive the service.
 */
#include "shell/ShellCalls.h"

#include "reward/bridge/RedpacketSDKManager.h"
#include "shell/services/ControlSound.h"

namespace ShellCalls {

void ButtonSound() {
    if (ControlSound* sound = ControlSound::instance.Get()) sound->PlaySoundButton();
}

void WindowShown(int32_t windowId) {
    if (RedpacketSDKManager* sdk = RedpacketSDKManager::Instance()) sdk->onGameWindowShow(windowId, 0);
}

void WindowClosed(int32_t windowId) {
    if (RedpacketSDKManager* sdk = RedpacketSDKManager::Instance()) sdk->onGameWindowClose(windowId, 0);
}

}  // namespace ShellCalls
