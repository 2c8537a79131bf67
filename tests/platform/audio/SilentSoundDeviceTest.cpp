#include <gtest/gtest.h>

#include "platform/audio/SilentSoundDevice.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {

// 0.5 s and 0.1 s clips.
struct SilentSoundDeviceTest : ::testing::Test {
    SilentSoundDevice device;
    ClipId longClip = device.AddClip("long", std::vector<int16_t>(22050, 1));
    ClipId shortClip = device.AddClip("short", std::vector<int16_t>(4410, 1));
};

TEST_F(SilentSoundDeviceTest, PlaysForExactlyTheClipLengthOnTheCallersClock) {
    EXPECT_DOUBLE_EQ(device.ClipLength(longClip), 0.5);
    EXPECT_FALSE(device.IsPlaying(longClip));
    device.Play(longClip);
    EXPECT_TRUE(device.IsPlaying(longClip));
    EXPECT_FALSE(device.IsPlaying(shortClip)) << "playing is per clip";
    device.Update(0.25);
    device.Update(0.2);
    EXPECT_TRUE(device.IsPlaying(longClip));
    device.Update(0.05);
    EXPECT_FALSE(device.IsPlaying(longClip));
}

TEST_F(SilentSoundDeviceTest, PlayAgainRestartsFromTheBeginning) {
    device.Play(shortClip);
    device.Update(0.08);
    device.Play(shortClip);
    device.Update(0.08);
    EXPECT_TRUE(device.IsPlaying(shortClip)) << "0.08 s into the second play of a 0.1 s clip";
    EXPECT_EQ(device.PlayCount(shortClip), 2);
}

TEST_F(SilentSoundDeviceTest, PausedOrBackwardsTimeDoesNotMoveTheClock) {
    device.Play(shortClip);
    device.Update(0);
    device.Update(-5);
    EXPECT_TRUE(device.IsPlaying(shortClip));
    EXPECT_DOUBLE_EQ(device.Now(), 0);
}

TEST_F(SilentSoundDeviceTest, StopEndsOneClipAndStopAllEndsEvery) {
    device.Play(longClip);
    device.Play(shortClip);
    device.Stop(shortClip);
    EXPECT_FALSE(device.IsPlaying(shortClip));
    EXPECT_TRUE(device.IsPlaying(longClip));
    device.Play(shortClip);
    device.StopAll();
    EXPECT_FALSE(device.IsPlaying(shortClip));
    EXPECT_FALSE(device.IsPlaying(longClip));
}

TEST_F(SilentSoundDeviceTest, MutedClipsStillCountAsPlaying) {
    device.SetMutedAll(true);
    device.Play(shortClip);
    EXPECT_TRUE(device.MutedAll());
    EXPECT_TRUE(device.IsPlaying(shortClip));
}

TEST_F(SilentSoundDeviceTest, NamesFindClipsAndBadClipsAreRefused) {
    EXPECT_EQ(device.FindClip("short"), shortClip);
    EXPECT_FALSE(device.FindClip("nothing").Valid());

    LogCapture log;
    EXPECT_FALSE(device.AddClip("short", std::vector<int16_t>(10, 0)).Valid());
    EXPECT_FALSE(device.AddClip("empty", {}).Valid());
    EXPECT_EQ(log.ErrorCount(), 2);

    // Ids that name no clip do nothing.
    const ClipId bogus{42};
    device.Play(bogus);
    device.Play(ClipId{});
    device.Stop(bogus);
    EXPECT_FALSE(device.IsPlaying(bogus));
    EXPECT_EQ(device.ClipLength(bogus), 0);
}

}  // namespace
}  // namespace platform
