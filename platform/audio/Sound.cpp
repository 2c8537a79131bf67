/*
 * Keeps the process's one sound device in a function-local static, built silent on first use, and
 * falls back to a new silent device when given null.
 */
#include "platform/audio/Sound.h"

#include "platform/audio/SilentSoundDevice.h"

namespace platform {
namespace {

std::unique_ptr<SoundDevice>& Holder() {
    static std::unique_ptr<SoundDevice> device = std::make_unique<SilentSoundDevice>();
    return device;
}

}  // namespace

SoundDevice& Sound() {
    return *Holder();
}

void SetSoundDevice(std::unique_ptr<SoundDevice> device) {
    Holder() = device ? std::move(device) : std::make_unique<SilentSoundDevice>();
}

}  // namespace platform
