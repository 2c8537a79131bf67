/*
 * Checks the sound effects and the music against a silent device that counts plays, so that
 * nothing has to be heard. The effect tests share a fixture with the sound service alone in a
 * scene and move the device's time by hand to end a clip; a table of operations and clips drives
 * the general rules. The music tests build their own engine and run frames until a loop has been
 * made in the background. The sound device, the clock, the time scale and the screen statuses are
 * global, so a test that changes one has to set it back for those that follow.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "BootTestKit.h"
#include "platform/audio/SilentSoundDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/foundation/Log.h"
#include "shell/BackDeviceStart.h"
#include "shell/GameMusic.h"
#include "shell/services/BackKeyStatus.h"
#include "shell/services/ControlSound.h"

using platform::GameObject;

namespace {

using Operation = void (ControlSound::*)();

// One effect: the operation, called through a member pointer, the clip its first call must play,
// and whether a call is dropped while that clip still sounds instead of starting it again.
struct Source {
    Operation play;
    const char* clip;
    bool unlessPlaying;
};

// The loops below cover just the operations listed here, so a new one needs a row. Clip names do
// not always follow the operation: PlaySoundBomb plays "soundBoom" and PlayBallBroken
// "soundBroken".
const Source kSources[] = {
    {&ControlSound::PlaySoundStart, "soundStart", false},
    {&ControlSound::PlaySoundTouchItem, "soundTouchItem", true},
    {&ControlSound::PlaySoundEndGameFail, "soundEndGameFail", false},
    {&ControlSound::PlaySoundWarning, "soundWarning", false},
    {&ControlSound::PlaySoundButton, "soundButton", false},
    {&ControlSound::PlaySoundWin, "soundWin", false},
    {&ControlSound::PlaySoundTouchBottom, "soundTouchBottom", false},
    {&ControlSound::PlaySoundBomb, "soundBoom", false},
    {&ControlSound::PlaySoundPlusBall, "soundPlusBall", false},
    {&ControlSound::PlaySoundLazer, "soundLazer", true},
    {&ControlSound::PlayBallBroken, "soundBroken", false},
    {&ControlSound::PlayStarWin, "soundStarWin", false},
};

// The service alone on a root object of a loaded scene, over a fresh silent device.
class ControlSoundTest : public ::testing::Test {
protected:
    // The device is put in place before the scene is loaded, because the service created there
    // adds its clips to it. Loading builds the scene at once: the service is asked for without a
    // frame in between.
    void SetUp() override {
        device = &shell_test::FreshSilentDevice();
        engine.RegisterScene(1, "sound", [](platform::Scene&) {
            GameObject::Create("ControlSound")->AddComponent<ControlSound>();
        });
        engine.LoadScene(1);
        ASSERT_TRUE(ControlSound::instance);
        sound = ControlSound::instance.Get();
    }
    // Runs before the fixture's members are destroyed, so the engine goes down after the test's
    // device was withdrawn; the raw device pointer must not be used from here on.
    void TearDown() override { platform::SetSoundDevice(nullptr); }

    // Counts run for the life of the device, and each test has a fresh one, so they start at zero.
    int Plays(const char* clip) const { return device->PlayCount(device->FindClip(clip)); }
    // The touch plays its run of rising clips; each is "the touch sound".
    int TouchPlays() const {
        int total = Plays("soundTouchItem");
        for (int i = 1; i <= ControlSound::kRunSteps; ++i)
            total += Plays(("soundTouchUp" + std::to_string(i)).c_str());
        return total;
    }
    // A second touch may move on to "soundTouchUp1", so counting "soundTouchItem" alone would miss
    // it; the other effects stay on one clip.
    int SourcePlays(const Source& s) const {
        return std::string(s.clip) == "soundTouchItem" ? TouchPlays() : Plays(s.clip);
    }
    // Covers the clips of the table only; the rising touch clips are not among them.
    int AllPlays() const {
        int total = 0;
        for (const Source& s : kSources) total += Plays(s.clip);
        return total;
    }

    platform::Engine engine;
    // Borrowed: the platform was handed the device and owns it.
    platform::SilentSoundDevice* device = nullptr;
    // The service of the first load, kept as a plain pointer so that later loads can be checked to
    // have left the same one in charge.
    ControlSound* sound = nullptr;
};

}  // namespace

TEST_F(ControlSoundTest, EveryOperationPlaysItsOwnSource) {
    for (const Source& s : kSources) {
        const int before = AllPlays();
        (sound->*s.play)();
        // Each clip stands in one row, so exactly one play is due; the total below catches an
        // operation that sets off a second source as well.
        EXPECT_EQ(Plays(s.clip), 1) << s.clip;
        EXPECT_EQ(AllPlays(), before + 1) << s.clip << ": one source, and only its own";
    }
}

TEST_F(ControlSoundTest, TouchItemAndLazerWaitForTheirOwnEndWhileTheOthersRestart) {
    for (const Source& s : kSources) {
        (sound->*s.play)();
        // Leaves the first play unfinished, so the next call shows the difference: the counts go
        // 1, 2, 3 for an effect that restarts, and 1, 1, 2 for one that waits for its end.
        device->Update(0.01);  // well within every clip
        (sound->*s.play)();
        EXPECT_EQ(SourcePlays(s), s.unlessPlaying ? 1 : 2) << s.clip;

        // A full clip length on top of the time already passed brings either kind to its end,
        // whether or not the second call restarted it.
        device->Update(device->ClipLength(device->FindClip(s.clip)));
        (sound->*s.play)();
        EXPECT_EQ(SourcePlays(s), s.unlessPlaying ? 2 : 3) << s.clip << ": after its end it plays again";
        // The next row starts with nothing left sounding from this one.
        device->StopAll();
    }
}

TEST_F(ControlSoundTest, TouchesOfAVolleyClimbARunThatStartsAgainAfterAPause) {
    // The clock is set by hand, as no frame runs in this test; the old value is kept to be put
    // back at the end.
    const double start = platform::Time::unscaledTime;
    std::vector<std::string> heard;
    const auto touch = [&](double at) {
        platform::Time::unscaledTime = start + at;
        // Two clocks are at work: the unscaled time spaces the touches for the run, while the
        // device's own time ends the clip. Without this step the new touch would be dropped as
        // still playing.
        device->Update(1);  // the last touch is over
        const int before = TouchPlays();
        sound->PlaySoundTouchItem();
        EXPECT_EQ(TouchPlays(), before + 1);
        // The earlier touch has ended, so only the clip just started is playing and each touch
        // adds one name.
        for (const char* name : {"soundTouchItem", "soundTouchUp1", "soundTouchUp2", "soundTouchUp3",
                                 "soundTouchUp4", "soundTouchUp5"})
            if (device->IsPlaying(device->FindClip(name))) heard.push_back(name);
    };
    // Touches at 0.0 to 0.6: the first plays the plain clip, the next five climb to
    // "soundTouchUp5", and the seventh stays there.
    for (int i = 0; i < 7; ++i) touch(0.1 * i);
    // Counted from the last touch at 0.6, so the silence is 0.1 longer than the gap that ends a
    // run.
    touch(0.6 + ControlSound::kRunGap + 0.1);  // the next volley
    const std::vector<std::string> expected = {"soundTouchItem", "soundTouchUp1", "soundTouchUp2",
                                               "soundTouchUp3",  "soundTouchUp4", "soundTouchUp5",
                                               "soundTouchUp5",  "soundTouchItem"};
    EXPECT_EQ(heard, expected) << "up a step a touch, held at the top, and from the bottom after a pause";
    platform::Time::unscaledTime = start;
}

TEST_F(ControlSoundTest, TheLevelEndStarsPopANoteHigherEachAndAFireHitHasItsOwnSound) {
    // The star index counts from 0 and the clips from 1: index 2 plays "soundStarPop3".
    for (int i = 0; i < 3; ++i) sound->PlaySoundStarPop(i);
    EXPECT_EQ(Plays("soundStarPop1") + Plays("soundStarPop2") + Plays("soundStarPop3"), 3);
    EXPECT_EQ(Plays("soundStarPop3"), 1);
    sound->PlaySoundTouchFire();
    sound->PlaySoundTouchFire();
    EXPECT_EQ(Plays("soundTouchFire"), 1) << "unless playing, as the plain touch";
    EXPECT_EQ(TouchPlays(), 0);
}

TEST_F(ControlSoundTest, MuteSilencesEverySourceWithoutChangingWhatPlays) {
    sound->OffSound();
    EXPECT_TRUE(device->MutedAll());
    // No device time passes between the two calls, so the second is dropped just as when sound is
    // on. A count of 0 would mean that mute swallows calls, 2 that it lets them restart.
    sound->PlaySoundTouchItem();
    sound->PlaySoundTouchItem();
    EXPECT_EQ(Plays("soundTouchItem"), 1) << "a muted source still plays, silently, to its end";
    sound->OnSound();
    EXPECT_FALSE(device->MutedAll());
}

TEST_F(ControlSoundTest, FindsTheSynthesisedSetOnceAndKeepsSourcesTheSceneSet) {
    EXPECT_TRUE(device->FindClip("soundStarWin").Valid()) << "the set was added for the service";

    // A device that already holds the set is not given it twice (taken names log errors),
    // and a source set by the scene stays as it was set.
    platform::LogCapture log;
    const platform::ClipId custom = device->AddClip("custom", std::vector<int16_t>(441, 100));
    engine.RegisterScene(2, "again", [custom](platform::Scene&) {
        auto* second = GameObject::Create("ControlSound")->AddComponent<ControlSound>();
        // Set right after the component is added, before any frame; the service must fill only the
        // sources still unset.
        second->soundButton = custom;
    });
    // While a service is registered a newcomer removes itself, so without this the custom source
    // would never be used.
    ControlSound::instance = nullptr;  // as after the first service went away
    engine.LoadScene(2);
    ASSERT_TRUE(ControlSound::instance);
    EXPECT_EQ(log.ErrorCount(), 0) << log.Text();
    ControlSound::instance->PlaySoundButton();
    EXPECT_EQ(device->PlayCount(custom), 1);
    EXPECT_EQ(Plays("soundButton"), 0);
}

TEST_F(ControlSoundTest, OneServiceLivesThroughEverySceneLoad) {
    engine.RegisterScene(2, "next", [](platform::Scene&) {
        GameObject::Create("ControlSound")->AddComponent<ControlSound>();  // a second one
    });
    engine.LoadScene(2);
    // The duplicate's removal is looked for only after a frame has run.
    engine.Frame(shell_test::kFrame);
    EXPECT_EQ(ControlSound::instance.Get(), sound) << "the first stays the service";
    EXPECT_EQ(GameObject::FindObjectsOfType<ControlSound>().size(), 1u)
        << "the newcomer removed its own object";

    // The builder of scene 1 makes another newcomer, so going back is tested as well as going on.
    engine.LoadScene(1);
    engine.Frame(shell_test::kFrame);
    EXPECT_EQ(ControlSound::instance.Get(), sound);
}

// The music on the sound service's object: the scene's loop, again and again, under the
// same mute as every effect.
TEST(GameMusicTest, EachSceneLoopsItsOwnMusicUnderTheSoundSwitch) {
    platform::SilentSoundDevice& device = shell_test::FreshSilentDevice();
    platform::Engine engine;
    // Both scenes are built alike, so a change of track can only come from the change of scene.
    // The second load's object gives way to the first, which is why the music pointer taken in the
    // menu still serves in play.
    const auto withMusic = [](platform::Scene&) {
        GameObject* object = GameObject::Create("ControlSound");
        object->AddComponent<ControlSound>();
        object->AddComponent<GameMusic>();
    };
    engine.RegisterScene(2, "menu", withMusic);
    engine.RegisterScene(1, "play", withMusic);
    engine.LoadScene(2);
    engine.Frame(1.0f / 60);
    GameMusic* music = GameObject::FindObjectOfType<GameMusic>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Playing(), GameMusic::Track::Menu);
    // Taken while the loop may still be in the making; the same id is used once it plays.
    const platform::ClipId menu = device.FindClip("musicMenu");
    // The loops are made last, off the game's thread; the music starts once they are,
    // and no frame waits for them.
    for (int i = 0; i < 2000 && !device.IsPlaying(menu); ++i) {
        // The sleep gives the background work real time, at least two seconds over all 2000
        // rounds, and the limit keeps the test from hanging if the loop never comes.
        engine.Frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(device.IsPlaying(menu));
    // Many frames may have passed while waiting, and they must have started the loop only once.
    EXPECT_EQ(device.PlayCount(menu), 1);
    // Just past the end of the loop; the next frame has to notice and start it again.
    device.Update(device.ClipLength(menu) + 0.01);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(device.PlayCount(menu), 2) << "a loop: played again as it ends";

    ControlSound::instance->OffSound();
    EXPECT_TRUE(device.MutedAll()) << "the sound switch mutes the music with the effects";
    ControlSound::instance->OnSound();

    engine.LoadScene(1);
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(music->Playing(), GameMusic::Track::Play);
    EXPECT_FALSE(device.IsPlaying(menu));
    EXPECT_TRUE(device.IsPlaying(device.FindClip("musicPlay")));
    platform::SetSoundDevice(nullptr);
}

// The music is turned down where it stands under every screen over the game: in play by
// the back key's status (the pause panel and what it opens, the revive, the level end and
// its staging), in the menu under its settings panel and the quit confirmation; it comes
// back up with the game, and the loop never starts again for it.
TEST(GameMusicTest, TheMusicStepsBackUnderEveryScreenOverTheGame) {
    platform::SilentSoundDevice& device = shell_test::FreshSilentDevice();
    platform::Engine engine;
    const auto sound = [] {
        GameObject* object = GameObject::Create("ControlSound");
        object->AddComponent<ControlSound>();
        object->AddComponent<GameMusic>();
    };
    engine.RegisterScene(1, "play", [sound](platform::Scene&) { sound(); });
    // The menu music looks at the settings panel, so the scene carries bare objects under the
    // menu's names, with the settings closed so that the music begins at full volume.
    engine.RegisterScene(2, "menu", [sound](platform::Scene&) {
        sound();
        GameObject* canvas = GameObject::Create("Canvas");
        GameObject::Create("PanelStart", canvas);
        GameObject::Create("PanelSetting", canvas)->SetActive(false);
    });
    // Gives back the result instead of asserting, since a fatal assertion can only stand in a
    // function returning void; the caller asserts on it.
    const auto startsPlaying = [&](platform::ClipId loop) {
        for (int i = 0; i < 2000 && !device.IsPlaying(loop); ++i) {
            engine.Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return device.IsPlaying(loop);
    };
    using Status = BackDeviceGameStatus;
    using Track = GameMusic::Track;
    engine.LoadScene(1);
    engine.Frame(1.0f / 60);
    const platform::ClipId playLoop = device.FindClip("musicPlay"), menuLoop = device.FindClip("musicMenu");
    ASSERT_TRUE(startsPlaying(playLoop));
    // The count before any change of volume. The nine frames up to the next look at it last 0.15
    // seconds, so a higher count would mean a restart rather than the loop coming round.
    const int plays = device.PlayCount(playLoop);
    // Begins and ends with playing, so both the step down and the return are seen, and the status
    // is left at playing for the check that follows.
    const struct {
        int status;
        Track track;
    } play[] = {{Status::kPlaying, Track::Play},
                {Status::kPause, Track::PlayQuiet},
                {Status::kHelp, Track::PlayQuiet},
                {Status::kRevive, Track::PlayQuiet},
                {Status::kLevelEndOpening, Track::PlayQuiet},
                {Status::kLevelEnd, Track::PlayQuiet},
                {Status::kPlaying, Track::Play}};
    for (const auto& c : play) {
        // The status is a static that the music reads as frames run, so one frame is enough for it
        // to follow.
        Status::status = c.status;
        engine.Frame(1.0f / 60);
        EXPECT_EQ(GameObject::FindObjectOfType<GameMusic>()->Playing(), c.track) << "status " << c.status;
        EXPECT_FLOAT_EQ(device.Volume(playLoop), c.track == Track::Play ? 1.0f : GameMusic::kQuietVolume)
            << "status " << c.status;
    }
    // A video over the game: the runner holds the game's time, no panel of the game is up.
    platform::Time::timeScale = 0;
    // The status still says playing, so the stopped time scale is the only reason left for the
    // music to be quiet.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(GameObject::FindObjectOfType<GameMusic>()->Playing(), Track::PlayQuiet) << "under a video";
    platform::Time::timeScale = 1;
    engine.Frame(1.0f / 60);
    EXPECT_EQ(GameObject::FindObjectOfType<GameMusic>()->Playing(), Track::Play);
    EXPECT_EQ(device.PlayCount(playLoop), plays) << "turned down and up where it stood";

    engine.LoadScene(2);
    ASSERT_TRUE(startsPlaying(menuLoop));
    GameMusic* music = GameObject::FindObjectOfType<GameMusic>();
    EXPECT_EQ(music->Playing(), Track::Menu);
    // Reached through the active canvas, because Find by name passes over an inactive object.
    GameObject* settings = GameObject::Find("Canvas")->FindChild("PanelSetting");
    settings->SetActive(true);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(music->Playing(), Track::MenuQuiet) << "under the settings";
    EXPECT_FLOAT_EQ(device.Volume(menuLoop), GameMusic::kQuietVolume);
    settings->SetActive(false);
    // Changed together with closing the settings, with no frame between, so the quiet track seen
    // next is owed to the quit confirmation alone.
    BackDeviceStart::status = BackDeviceStart::kQuitConfirm;
    engine.Frame(1.0f / 60);
    EXPECT_EQ(music->Playing(), Track::MenuQuiet) << "under the quit confirmation";
    // Brings the music back up and leaves the static as other tests expect to find it.
    BackDeviceStart::status = BackDeviceStart::kMenu;
    engine.Frame(1.0f / 60);
    EXPECT_EQ(music->Playing(), Track::Menu);
    EXPECT_FLOAT_EQ(device.Volume(menuLoop), 1.0f);
    platform::SetSoundDevice(nullptr);
}
