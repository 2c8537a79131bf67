/*
 * Drives a sound device that plays nothing aloud and keeps time only through Update, so playback
 * can be checked to the sample without real waiting. The first group adds finished samples through
 * a fixture and follows play, stop, mute and refusal. The second adds recipes that a worker thread
 * turns into samples: names can be looked up at once, while a question about length or a Play
 * waits until the clip is made.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/audio/SilentSoundDevice.h"
#include "platform/foundation/Log.h"
#include "tests/platform/audio/GatedRecipe.h"

namespace platform {
namespace {

// 0.5 s and 0.1 s clips.
struct SilentSoundDeviceTest : ::testing::Test {
    // Declared before the clip ids because their initialisers call it, and members are initialised
    // in order of declaration.
    SilentSoundDevice device;
    // At 44100 samples a second, 22050 samples last 0.5 s and 4410 last 0.1 s.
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
    // 0.25 + 0.2 + 0.05 reaches the full 0.5 s. A clip whose time is exactly used up no longer
    // plays.
    device.Update(0.05);
    EXPECT_FALSE(device.IsPlaying(longClip));
}

TEST_F(SilentSoundDeviceTest, PlayAgainRestartsFromTheBeginning) {
    device.Play(shortClip);
    device.Update(0.08);
    device.Play(shortClip);
    // 0.16 s have passed since the first Play, more than the clip's 0.1 s, so it can still be
    // playing only if the second Play reset its start.
    device.Update(0.08);
    EXPECT_TRUE(device.IsPlaying(shortClip)) << "0.08 s into the second play of a 0.1 s clip";
    EXPECT_EQ(device.PlayCount(shortClip), 2);
}

TEST_F(SilentSoundDeviceTest, PausedOrBackwardsTimeDoesNotMoveTheClock) {
    device.Play(shortClip);
    device.Update(0);
    // A negative step is ignored, not subtracted; otherwise Now would go below zero.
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
    // Started again so that StopAll has two playing clips to end.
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

    // Captures the errors that the two refusals log, one for the name already taken and one for
    // the clip without samples.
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

namespace platform {
namespace {

TEST(SilentSoundDeviceLater, NamesAreKnownAtOnceAndEveryAnswerWaitsForTheSamples) {
    SilentSoundDevice device;
    // Only the first entry can be added: the second repeats its name and the third has no recipe.
    // Each refusal logs one error and does not stop the rest.
    const ClipRecipe recipes[] = {{"quarter", audio_test::QuarterSecondClip},
                                  {"quarter", audio_test::QuarterSecondClip},
                                  {"none", nullptr}};
    LogCapture log;
    EXPECT_EQ(device.AddClipsLater(recipes), 1) << "a name taken, and a clip without a recipe";
    EXPECT_EQ(log.ErrorCount(), 2) << log.Text();
    const ClipId quarter = device.FindClip("quarter");
    ASSERT_TRUE(quarter.Valid());
    // Asked straight away, before the worker can be relied on to be done: the answer is
    // still the made clip's, as a headless run must give every time.
    EXPECT_DOUBLE_EQ(device.ClipLength(quarter), 0.25);
    device.Play(quarter);
    EXPECT_EQ(device.PlayCount(quarter), 1);
    device.Update(0.2);
    EXPECT_TRUE(device.IsPlaying(quarter));
    // 0.2 + 0.05 is the whole length of the 11025 samples, so the clip has just ended.
    device.Update(0.05);
    EXPECT_FALSE(device.IsPlaying(quarter));
}

TEST(SilentSoundDeviceLater, APlayWaitsForItsClipInsteadOfBeingLost) {
    // The gate is closed before the clip is added, since the worker may begin the recipe
    // immediately.
    audio_test::CloseGate();
    SilentSoundDevice device;
    const ClipRecipe recipes[] = {{"gated", audio_test::GatedClip}};
    ASSERT_EQ(device.AddClipsLater(recipes), 1);
    const ClipId gated = device.FindClip("gated");
    ASSERT_TRUE(gated.Valid());
    // Another thread has to open the gate, because Play blocks this one until the clip is made.
    // Whether the gate opens before or during Play, the results below are the same.
    std::thread opener([] { audio_test::OpenGate(); });  // at whatever moment it runs
    device.Play(gated);
    // A thread must be joined before its object goes out of scope, or the program terminates.
    opener.join();
    EXPECT_EQ(device.PlayCount(gated), 1);
    EXPECT_TRUE(device.IsPlaying(gated));
    EXPECT_DOUBLE_EQ(device.ClipLength(gated), 0.1);
}

}  // namespace
}  // namespace platform
