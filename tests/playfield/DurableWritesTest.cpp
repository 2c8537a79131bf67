// What the play field writes together reaches the file together: a saved game, a level's
// end, a prop use. The disk fills at every write in turn (a write that fails stands for
// the game being killed there); a restart then finds all of it or none of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/prefs/PreferencesStore.h"
#include "playfield/ControlEndgame.h"
#include "shell/services/PlayerData.h"
#include "tests/platform/prefs/FailingDisk.h"
#include "tests/playfield/PlayfieldFixture.h"

namespace {

using platform::PreferencesStore;
using platform::Prefs;

class DurableWritesTest : public playfield_test::PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        platform::Log::SetQuiet(true);
        dir = std::filesystem::temp_directory_path() / ("volley-durable-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "prefs.db").string();
        ASSERT_TRUE(Prefs().Open(path));
    }
    void TearDown() override {
        Prefs().Close();
        Prefs().DeleteAll();
        std::filesystem::remove_all(dir);
        platform::Log::SetQuiet(false);
        PlayfieldFixture::TearDown();
    }

    // Runs `write` once with the disk filling after each number of writes in turn, and
    // hands what a restart finds to `check`, until a run goes through whole. `before`
    // puts the starting state back each time.
    void AtEveryWrite(const std::function<void()>& before, const std::function<void()>& write,
                      const std::function<void(const PreferencesStore&)>& check) {
        for (int allowed = 0; allowed < 200; ++allowed) {
            SCOPED_TRACE("writes before the disk filled: " + std::to_string(allowed));
            bool whole = false;
            {
                platform::testing::FailingDisk disk;  // a file opened from now on uses it
                Prefs().Close();
                ASSERT_TRUE(Prefs().Open(path));
                before();
                disk.writesLeft = allowed;
                write();
                whole = disk.refused == 0;
                if (allowed == 0) {
                    EXPECT_FALSE(whole) << "nothing was written";
                }
                Prefs().Close();  // the game stops here
            }
            PreferencesStore restarted;
            ASSERT_TRUE(restarted.Open(path));
            check(restarted);
            if (whole) return;
        }
        FAIL() << "the writes never went through";
    }

    std::filesystem::path dir;
    std::string path;
};

TEST_F(DurableWritesTest, ASavedGameIsFoundWholeOrAsTheSaveBefore) {
    const auto state = [this](int32_t score, int32_t balls, float x, std::vector<int32_t> keys) {
        controller->score = score;
        GameControll::totalBall = balls;
        controller->posBallFirst = {x, -5.445f};
        GameControll::keysDim = keys;
        GameControll::valuesDim = std::vector<int32_t>(keys.size(), 4);
    };
    AtEveryWrite(
        [&] {
            state(100, 5, 1.0f, {1, 1, 0});
            controller->SaveGame();
        },
        [&] {
            state(250, 7, -2.0f, {0, 1, 1, 1});
            controller->SaveGame();
        },
        [](const PreferencesStore& found) {
            const bool newer = found.GetInt("d") == 250;
            EXPECT_EQ(found.GetInt("f"), newer ? 7 : 5);
            EXPECT_EQ(found.GetFloat("m"), newer ? -2.0f : 1.0f);
            EXPECT_EQ(found.GetString("h"), newer ? "1,1,1,0" : "0,1,1");
            EXPECT_EQ(found.GetString("i"), newer ? "4,4,4,4" : "4,4,4");
        });
}

TEST_F(DurableWritesTest, AWonLevelIsNeverFoundWithoutItsStars) {
    GameControll::levelPlaying = 6;
    AtEveryWrite(
        [&] {
            Prefs().SetInt("b", 6);
            Prefs().SetInt("j", 1);
            Prefs().DeleteKey("6");
            controller->star = 2;
            GameControll::keysDim = {0, 0};  // the last brick broke in this volley
        },
        [&] {
            controller->EndTurn();
            engine.Frame(0.02f);
        },
        [](const PreferencesStore& found) {
            const bool won = found.GetInt("b") == 7;
            EXPECT_EQ(found.GetInt("j"), won ? 0 : 1);
            EXPECT_EQ(found.GetInt("6"), won ? 2 : 0);
        });
}

TEST_F(DurableWritesTest, AFreshStartIsResumableOnlyWithItsOwnSave) {
    const std::vector<std::string> search = platform::Resources::SearchPath();
    std::ofstream(dir / "mapdata6") << "0,1,1.0,4,3";
    platform::Resources::SetSearchPath({dir.string()});
    GameControll::startBalls = {1, 2, 3, 4, 5, 9};
    GameControll::levelPlaying = 6;
    AtEveryWrite(
        [&] {
            // The save of another level, dropped.
            Prefs().SetInt("j", 0);
            Prefs().SetInt("e", 3);
            Prefs().SetString("h", "1");
            Prefs().SetString("i", "1");
        },
        [&] { controller->StartPlay(); },
        [](const PreferencesStore& found) {
            if (found.GetInt("j") == 0) return;
            EXPECT_EQ(found.GetInt("e"), 6);
            EXPECT_EQ(found.GetString("h"), "0,1,1");
        });
    platform::Resources::SetSearchPath(search);
}

TEST_F(DurableWritesTest, AnExtraBallsPropIsSpentWithItsBalls) {
    PlayerData& data = PlayerData::Instance();
    AtEveryWrite(
        [&] {
            data.mIncreaseBallNum(2);
            data.mIncreaseBallCD(0);
            data.mIncreaseBallCount(0);
            Prefs().SetInt("ib", 0);
            GameControll::totalBall = 6;
            Prefs().SetInt("f", 6);
        },
        [&] { controller->IncBallNum(); },
        [](const PreferencesStore& found) {
            const bool used = found.GetInt("increasenum") == 1;
            EXPECT_EQ(found.GetInt("increasecount"), used ? 1 : 0);
            EXPECT_EQ(found.GetInt("increasecd"), used ? 1 : 0);
            EXPECT_EQ(found.GetInt("ib"), used ? 6 : 0);
            EXPECT_EQ(found.GetInt("f"), used ? 12 : 6);
        });
}

}  // namespace
