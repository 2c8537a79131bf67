/*
 * Puts any SoundDevice through one shared run of per-clip checks: SdlSound on SDL's dummy driver,
 * then what CreateSoundDevice returns for headless and windowed use. A separate test covers clips
 * made later, where a gate holds a recipe back while plays and stops are asked for, and frames
 * then run until the samples arrive. Each step of the shared run starts from the play, mute and
 * volume state left by the step before, so the order of its calls matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/SilentSoundDevice.h"
#include "platform/audio/Synth.h"
#include "platform/sdl/SdlSound.h"
#include "tests/platform/audio/GatedRecipe.h"

namespace platform {
namespace {

// Plays, restarts and stops one clip and sets its volume; true when the device behaved.
void ExpectPlaysPerClip(SoundDevice& device) {
    // A failed ASSERT returns from this helper only; the calling test goes on with its next
    // statement.
    ASSERT_TRUE(device.AddClip("win", Synth::ToPcm(Synth::Chime(523.25f, 500))).Valid());
    ASSERT_TRUE(device.AddClip("boom", Synth::ToPcm(Synth::Blip(880.0f, 200))).Valid());
    const ClipId win = device.FindClip("win"), boom = device.FindClip("boom");
    ASSERT_TRUE(win.Valid());
    EXPECT_GT(device.ClipLength(win), 0.3);
    device.Play(win);
    EXPECT_TRUE(device.IsPlaying(win));
    EXPECT_FALSE(device.IsPlaying(boom)) << "each clip plays on its own";
    // The mute stays on through the next play and stop, so the checks up to the unmuting also show
    // that play state is tracked while muted.
    device.SetMutedAll(true);
    EXPECT_TRUE(device.IsPlaying(win)) << "muting does not stop";
    device.Play(boom);
    EXPECT_TRUE(device.IsPlaying(boom));
    device.Stop(win);
    EXPECT_FALSE(device.IsPlaying(win));
    EXPECT_TRUE(device.IsPlaying(boom));
    // A clip's own volume: full until set, kept over the mute and over its next play,
    // within 0 to 1; an invalid id has none.
    EXPECT_FLOAT_EQ(device.Volume(win), 1);
    device.SetVolume(win, 0.25f);
    device.SetMutedAll(false);
    device.Play(win);
    EXPECT_FLOAT_EQ(device.Volume(win), 0.25f);
    EXPECT_FLOAT_EQ(device.Volume(boom), 1) << "per clip";
    // 7 is held to 1 and -1 to 0. The second changes the reading from 1, which shows that an
    // out-of-range value is clamped and not ignored.
    device.SetVolume(boom, 7);
    EXPECT_FLOAT_EQ(device.Volume(boom), 1);
    device.SetVolume(boom, -1);
    EXPECT_FLOAT_EQ(device.Volume(boom), 0);
    device.SetVolume(ClipId{}, 0.5f);
    EXPECT_FLOAT_EQ(device.Volume(ClipId{}), 0);
    device.StopAll();
    EXPECT_FALSE(device.IsPlaying(boom));
}

TEST(SdlSound, MixerOnTheDummyDriverPlaysEachClipOnItsOwnChannel) {
    std::string error;
    auto sound = SdlSound::Open(error, "dummy");
    if (!sound) GTEST_SKIP() << "no dummy audio driver: " << error;
    ExpectPlaysPerClip(*sound);

    // The first device is still open here, which is what makes the second Open fail. It gets its
    // own string so that the text can only come from this call.
    std::string second;
    EXPECT_EQ(SdlSound::Open(second, "dummy"), nullptr) << "one output per process";
    EXPECT_FALSE(second.empty());
}

// Runs frames until the clip's samples are in; false if they never come (a hung worker).
bool UpdateUntilReady(SoundDevice& device, ClipId clip) {
    // A length of 0 means not ready. With a sleep of at least 1 ms a pass, 5000 passes give the
    // worker about five seconds or more.
    for (int frame = 0; frame < 5000 && device.ClipLength(clip) == 0; ++frame) {
        device.Update(0.001);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return device.ClipLength(clip) > 0;
}

TEST(SdlSound, AClipAskedToPlayBeforeItIsMadePlaysOnceItIs) {
    std::string error;
    auto sound = SdlSound::Open(error, "dummy");
    if (!sound) GTEST_SKIP() << "no dummy audio driver: " << error;
    // The gate has to close before the recipes are handed over, or the clip could be ready before
    // the checks that need it unmade.
    audio_test::CloseGate();
    const ClipRecipe recipes[] = {{"gated", audio_test::GatedClip}, {"after", audio_test::QuarterSecondClip}};
    ASSERT_EQ(sound->AddClipsLater(recipes), 2);
    const ClipId gated = sound->FindClip("gated"), after = sound->FindClip("after");
    ASSERT_TRUE(gated.Valid() && after.Valid()) << "named at once";
    EXPECT_DOUBLE_EQ(sound->ClipLength(gated), 0) << "not made yet, and the frame does not wait";
    sound->Play(gated);
    sound->Play(after);
    EXPECT_TRUE(sound->IsPlaying(gated)) << "waiting to play counts as playing";
    sound->Stop(after);
    EXPECT_FALSE(sound->IsPlaying(after)) << "a stop takes back the wish to play";

    audio_test::OpenGate();
    ASSERT_TRUE(UpdateUntilReady(*sound, gated));
    EXPECT_DOUBLE_EQ(sound->ClipLength(gated), 0.1);
    EXPECT_TRUE(sound->IsPlaying(gated)) << "played as soon as it was made";
    // Waiting until this clip is made as well shows that its play was dropped by the stop, not
    // just delayed.
    ASSERT_TRUE(UpdateUntilReady(*sound, after));
    EXPECT_FALSE(sound->IsPlaying(after));
    sound->Play(after);
    EXPECT_TRUE(sound->IsPlaying(after));
}

TEST(CreateSoundDevice, HeadlessIsSilentAndDeterministic) {
    auto device = CreateSoundDevice(true);
    // The cast checks which kind of device was made; the windowed test below asks only for a
    // non-null one, since the kind may depend on the machine.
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
