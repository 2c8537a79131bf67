/*
 * Checks the game's synthesised effects and music by measuring their raw 16-bit samples: length,
 * peak, pitch and the level at the ends. Two clip sets are read, the twelve named effects from Set
 * and the further clips, music loops included, from Feel. The later tests hand both sets to a
 * sound device, either made on the spot or read from a baked file, and expect the same clips both
 * ways. A file that is refused must still leave the device with the full set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/audio/ClipFile.h"
#include "platform/audio/SilentSoundDevice.h"
#include "platform/audio/Synth.h"
#include "shell/services/GameSounds.h"

namespace {

using platform::SoundDevice;

// Compared with Set by index, so the order matters as much as the names; the touch-run test below
// also relies on soundTouchItem being at index 1.
const char* const kNames[] = {"soundStart",    "soundTouchItem", "soundEndGameFail", "soundWarning",
                              "soundButton",   "soundWin",       "soundTouchBottom", "soundBoom",
                              "soundPlusBall", "soundLazer",     "soundBroken",      "soundStarWin"};

// Upward zero crossings per second within [from, to) of the clip's length.
double Pitch(const std::vector<int16_t>& s, double from, double to) {
    // The bounds are fractions, so clips of different lengths can share a window: 0.1 to 0.9 of
    // 1000 samples is 100 to 900.
    const size_t a = size_t(from * double(s.size())), b = size_t(to * double(s.size()));
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) n += s[i - 1] < 0 && s[i] >= 0;
    // With 40 crossings in 800 samples the result is kSampleRate / 20. An empty window gives 0/0,
    // a NaN, which fails each pitch comparison made with it.
    return n / (double(b - a) / SoundDevice::kSampleRate);
}

TEST(GameSounds, TwelveNamedShortAudibleClipsInTheGamesOrder) {
    const std::vector<GameSounds::NamedClip> set = GameSounds::Set();
    ASSERT_EQ(set.size(), 12u);
    for (size_t i = 0; i < set.size(); ++i) {
        const GameSounds::NamedClip& c = set[i];
        EXPECT_EQ(c.name, kNames[i]);
        const double seconds = double(c.samples.size()) / SoundDevice::kSampleRate;
        EXPECT_GE(seconds, 0.015) << c.name;
        EXPECT_LE(seconds, 1.5) << c.name;
        int peak = 0;
        // Widened to int before abs, because -32768 has no positive int16_t counterpart; as 32768
        // it correctly fails the clipping limit.
        for (int16_t s : c.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 20000) << c.name << " is audible";
        EXPECT_LT(peak, 32767) << c.name << " does not clip";
        EXPECT_LT(std::abs(int(c.samples.front())), 500) << c.name << " starts without a click";
        EXPECT_LT(std::abs(int(c.samples.back())), 500) << c.name << " ends without a click";
    }
    // Each pair is compared once, so two names sharing the same samples are caught.
    for (size_t a = 0; a < set.size(); ++a)
        for (size_t b = a + 1; b < set.size(); ++b)
            EXPECT_NE(set[a].samples, set[b].samples) << set[a].name << " and " << set[b].name;
}

TEST(GameSounds, WinRisesFailFallsAndTheLaserSweepsDown) {
    const std::vector<GameSounds::NamedClip> set = GameSounds::Set();
    const auto clip = [&](const std::string& name) {
        return std::find_if(set.begin(), set.end(),
                            [&](const GameSounds::NamedClip& c) { return c.name == name; })
            ->samples;
    };
    const auto win = clip("soundWin"), fail = clip("soundEndGameFail"), laser = clip("soundLazer");
    EXPECT_LT(Pitch(win, 0.0, 0.12), Pitch(win, 0.45, 0.6));
    EXPECT_GT(Pitch(fail, 0.0, 0.15), Pitch(fail, 0.6, 0.75));
    // The factor of two asks for a drop of more than an octave, not just a lower end.
    EXPECT_GT(Pitch(laser, 0.0, 0.2), 2 * Pitch(laser, 0.7, 0.95));
}

TEST(GameSounds, TheStarPopsAndTheTouchRunRiseAndEveryFeelClipIsCleanAndShort) {
    const std::vector<GameSounds::NamedClip> feel = GameSounds::Feel();
    const auto clip = [&](const std::string& name) {
        auto it = std::find_if(feel.begin(), feel.end(),
                               [&](const GameSounds::NamedClip& c) { return c.name == name; });
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a lambda that
        // returns a value. The empty vector returned for a missing name then makes the pitch
        // comparison fail too.
        EXPECT_NE(it, feel.end()) << name;
        return it == feel.end() ? std::vector<int16_t>{} : it->samples;
    };
    for (const GameSounds::NamedClip& c : feel) {
        if (c.name.rfind("music", 0) == 0) continue;  // the loops, below
        EXPECT_LE(double(c.samples.size()) / SoundDevice::kSampleRate, 0.6) << c.name;
        EXPECT_LT(std::abs(int(c.samples.front())), 500) << c.name << " starts without a click";
        EXPECT_LT(std::abs(int(c.samples.back())), 500) << c.name << " ends without a click";
    }
    // Two comparisons cover three pops: 1 below 2, then 2 below 3. The middle of the clip is
    // measured, away from its fades.
    for (int i = 1; i < 3; ++i)
        EXPECT_LT(Pitch(clip("soundStarPop" + std::to_string(i)), 0.3, 0.7),
                  Pitch(clip("soundStarPop" + std::to_string(i + 1)), 0.3, 0.7));
    const std::vector<GameSounds::NamedClip> set = GameSounds::Set();
    double last = Pitch(set[1].samples, 0.1, 0.9);  // the plain touch
    // Each step becomes the bar for the next one, so the five must rise strictly, and the first
    // must already be above the plain touch.
    for (int i = 1; i <= 5; ++i) {
        const double pitch = Pitch(clip("soundTouchUp" + std::to_string(i)), 0.1, 0.9);
        EXPECT_GT(pitch, last) << "step " << i;
        last = pitch;
    }
}

TEST(GameSounds, TheMusicLoopsUnderTheEffects) {
    const std::vector<GameSounds::NamedClip> feel = GameSounds::Feel();
    const auto peak = [&](const std::string& name) {
        for (const GameSounds::NamedClip& c : feel)
            if (c.name == name) {
                int p = 0;
                for (int16_t s : c.samples) p = std::max(p, std::abs(int(s)));
                EXPECT_GT(c.samples.size(), size_t(3 * SoundDevice::kSampleRate)) << name << " is a loop";
                EXPECT_LT(std::abs(int(c.samples.back())), 300) << name << " loops without a click";
                return p;
            }
        // The 0 returned here also fails the "is heard" check, so a missing track cannot pass as a
        // quiet one.
        ADD_FAILURE() << "no " << name;
        return 0;
    };
    // The loudest sample of the whole effect set is the yardstick: with a peak of 30000, a track
    // must peak between 3001 and 14999.
    int effects = 0;
    for (const GameSounds::NamedClip& c : GameSounds::Set())
        for (int16_t s : c.samples) effects = std::max(effects, std::abs(int(s)));
    for (const char* track : {"musicMenu", "musicPlay"}) {
        const int loud = peak(track);
        EXPECT_LT(loud, effects / 2) << track << " stays under the effects";
        EXPECT_GT(loud, effects / 10) << track << " is heard";
    }
}

TEST(GameSounds, TouchSoundIsShortEnoughToRetriggerWithinAVolley) {
    platform::SilentSoundDevice device;
    EXPECT_EQ(GameSounds::AddTo(device), 12 + int(GameSounds::Feel().size()));
    EXPECT_LT(device.ClipLength(device.FindClip("soundTouchItem")), 0.1);
    // The second call finds each name already on the device, so it adds nothing and returns 0.
    EXPECT_EQ(GameSounds::AddTo(device), 0) << "names are taken once";
}

// The baked sounds are the synthesised ones, clip for clip; a file of another program, a
// damaged one or one of other clips is not taken, and the sounds are made as without it.
TEST(GameSounds, BakedSoundsAreTheMadeOnesAndOnlyAGoodFileIsTaken) {
    const std::string path = ::testing::TempDir() + "/volley-sounds-test.sounds";
    std::string error;
    ASSERT_TRUE(GameSounds::Bake(path, "stamp A", error)) << error;
    // The file holds the sources' clips, then the feel's.
    std::vector<GameSounds::NamedClip> made = GameSounds::Set();
    for (GameSounds::NamedClip& c : GameSounds::Feel()) made.push_back(std::move(c));
    // Counted after the feel clips are appended, as this total is what AddFrom must return whether
    // it reads the file or makes the sounds.
    const int all = int(made.size());
    {
        platform::SilentSoundDevice device;
        EXPECT_EQ(GameSounds::AddFrom(device, path, "stamp A"), all);
        for (const GameSounds::NamedClip& c : made) {
            const platform::ClipId id = device.FindClip(c.name);
            ASSERT_TRUE(id.Valid()) << c.name;
            EXPECT_DOUBLE_EQ(device.ClipLength(id), double(c.samples.size()) / SoundDevice::kSampleRate)
                << c.name;
        }
    }
    {
        // A device that plays the samples is handed them; the silent one above took lengths.
        struct KeepingDevice : platform::SilentSoundDevice {
            bool KeepsSamples() const override { return true; }
            platform::ClipId AddClip(std::string name, std::vector<int16_t> samples) override {
                // Copied before the base call, which moves the samples away.
                kept[name] = samples;
                return SilentSoundDevice::AddClip(std::move(name), std::move(samples));
            }
            std::map<std::string, std::vector<int16_t>> kept;
        } device;
        EXPECT_EQ(GameSounds::AddFrom(device, path, "stamp A"), all);
        for (const GameSounds::NamedClip& c : made) EXPECT_TRUE(device.kept[c.name] == c.samples) << c.name;
    }
    std::vector<platform::BakedClip> read;
    std::string why;
    ASSERT_TRUE(platform::ClipFile::Load(path, "stamp A", read, why)) << why;
    ASSERT_EQ(read.size(), made.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, made[i].name);
        EXPECT_TRUE(read[i].samples == made[i].samples) << made[i].name;
    }
    // With the last argument false, Load gives names and lengths but leaves the samples empty. The
    // size check also shows that it replaces what `read` held instead of appending.
    ASSERT_TRUE(platform::ClipFile::Load(path, "stamp A", read, why, false)) << why;
    ASSERT_EQ(read.size(), made.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].length, made[i].samples.size()) << made[i].name;
        EXPECT_TRUE(read[i].samples.empty()) << made[i].name;
    }

    EXPECT_FALSE(platform::ClipFile::Load(path, "stamp B", read, why));
    EXPECT_NE(why.find("another program"), std::string::npos) << why;
    // `read` was full from the load before, so a refused load has to empty it.
    EXPECT_TRUE(read.empty());

    // Cut short, one byte too many, and a clip set of other names.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string damaged = ::testing::TempDir() + "/volley-sounds-damaged.sounds";
    for (const std::string& variant : {bytes.substr(0, bytes.size() / 2), bytes + "x", bytes.substr(0, 10)}) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before Load opens the file.
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << variant;
        EXPECT_FALSE(platform::ClipFile::Load(damaged, "stamp A", read, why)) << variant.size();
        EXPECT_FALSE(platform::ClipFile::Load(damaged, "stamp A", read, why, false)) << variant.size();
        platform::SilentSoundDevice device;
        // The count is the same as for a good file, so the refusal itself is checked through Load
        // above.
        EXPECT_EQ(GameSounds::AddFrom(device, damaged, "stamp A"), all) << "made instead";
        EXPECT_GT(device.ClipLength(device.FindClip("soundWin")), 0.1);
    }
    // This file is well formed and has the right stamp, so only its clip list can make AddFrom
    // turn it down.
    ASSERT_TRUE(platform::ClipFile::Save(damaged, "stamp A", {{"soundStart", {1, 2, 3}}}, error)) << error;
    platform::SilentSoundDevice device;
    EXPECT_EQ(GameSounds::AddFrom(device, damaged, "stamp A"), all) << "one clip is not the set";
    // The file's three samples would last less than 0.01 s at any rate above 300 per second, so
    // the length tells which clip was taken.
    EXPECT_GT(device.ClipLength(device.FindClip("soundStart")), 0.01) << "the made clip, not the file's";
    std::filesystem::remove(path);
    std::filesystem::remove(damaged);
}

}  // namespace
