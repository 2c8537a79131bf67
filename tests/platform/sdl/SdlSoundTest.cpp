#include <gtest/gtest.h>

#include "platform/audio/SilentSoundDevice.h"
#include "platform/audio/Synth.h"
#include "platform/sdl/SdlSound.h"

namespace platform {
namespace {

// Plays, restarts and stops one clip; true when the device behaved.
void ExpectPlaysPerClip(SoundDevice& device) {
    ASSERT_TRUE(device.AddClip("win", Synth::ToPcm(Synth::Chime(523.25f, 500))).Valid());
    ASSERT_TRUE(device.AddClip("boom", Synth::ToPcm(Synth::Blip(880.0f, 200))).Valid());
    const ClipId win = device.FindClip("win"), boom = device.FindClip("boom");
    ASSERT_TRUE(win.Valid());
    EXPECT_GT(device.ClipLength(win), 0.3);
    device.Play(win);
    EXPECT_TRUE(device.IsPlaying(win));
    EXPECT_FALSE(device.IsPlaying(boom)) << "each clip plays on its own";
    device.SetMutedAll(true);
    EXPECT_TRUE(device.IsPlaying(win)) << "muting does not stop";
    device.Play(boom);
    EXPECT_TRUE(device.IsPlaying(boom));
    device.Stop(win);
    EXPECT_FALSE(device.IsPlaying(win));
    EXPECT_TRUE(device.IsPlaying(boom));
    device.StopAll();
    EXPECT_FALSE(device.IsPlaying(boom));
}

TEST(SdlSound, MixerOnTheDummyDriverPlaysEachClipOnItsOwnChannel) {
    std::string error;
    auto sound = SdlSound::Open(error, "dummy");
    if (!sound) GTEST_SKIP() << "no dummy audio driver: " << error;
    ExpectPlaysPerClip(*sound);

    std::string second;
    EXPECT_EQ(SdlSound::Open(second, "dummy"), nullptr) << "one output per process";
    EXPECT_FALSE(second.empty());
}

TEST(CreateSoundDevice, HeadlessIsSilentAndDeterministic) {
    auto device = CreateSoundDevice(true);
    ASSERT_NE(dynamic_cast<SilentSoundDevice*>(device.get()), nullptr);
    ExpectPlaysPerClip(*device);
}

TEST(CreateSoundDevice, WindowedGivesAWorkingDeviceWithOrWithoutAudio) {
    auto device = CreateSoundDevice(false);
    ASSERT_NE(device, nullptr);
    ExpectPlaysPerClip(*device);
}

}  // namespace
}  // namespace platform
