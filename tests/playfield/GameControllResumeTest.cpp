/*
 * Checks what happens to a game between two runs: saving, resuming, falling back to a fresh start
 * and quitting. The tests set the controller's static lists or write the preferences directly,
 * then call LoadGame or OnStart and compare the board, the score, the stars and the stored values.
 * LoadGame rebuilds the board from the stored key and value texts, and a save it cannot accept
 * makes the level start again from the files in the test's folder. Lists and preferences outlive a
 * single case, so the loops clear or overwrite them before each round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/interop/NativeClass.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PreferencesStore.h"
#include "playfield/BallControll.h"
#include "playfield/ControlEndgame.h"
#include "playfield/Item.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "tests/playfield/GameControllProbe.h"
#include "tests/playfield/PlayfieldFixture.h"

using playfield_test::PlayfieldFixture;

namespace {

// A resource folder of the test's own with level 6 and a start-ball table, so that a
// fresh start has its level's own data to fall back on.
class ResumeTest : public PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / ("volley-resume-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        saved = platform::Resources::SearchPath();
        platform::Resources::SetSearchPath({dir.string()});
        std::ofstream(dir / "mapdata6") << "0,1,1.0,4,3";
        std::ofstream(dir / "ball_starting") << "1\n2\n3\n4\n5\n9\n";
        // The sixth entry, 9, belongs to level 6. A ball count of 9 later on therefore means a
        // fresh start and not a resumed save.
        GameControll::startBalls = {1, 2, 3, 4, 5, 9};
        // A static flag that an earlier test may have left true; the quit tests read it as their
        // result.
        ControlEndgame::win = false;
    }
    void TearDown() override {
        platform::Resources::SetSearchPath(saved);
        std::filesystem::remove_all(dir);
        PlayfieldFixture::TearDown();
    }

    // The square standing in board cell `cell`, if any.
    Item* SquareInCell(int cell) {
        // at() throws for a cell outside the 81, so a mistyped cell number fails loudly and does
        // not read past the list.
        const platform::Vec2 at = GameControllProbe(controller).posSpawnItem.at(cell);
        for (platform::GameObject* piece : Active(pools->squarePooler.Get())) {
            const platform::Vec2 p = piece->transform().Position().XY();
            // Cells are about a unit apart, so a thousandth is wide enough for float rounding and
            // far too narrow to match a neighbour.
            if (std::abs(p.x - at.x) < 1e-3f && std::abs(p.y - at.y) < 1e-3f)
                return piece->GetComponent<Item>();
        }
        return nullptr;
    }

    // Takes away what the last case placed, so that its squares are not found as this one's. Only
    // squares and horizontal lasers are covered; a case that places other pieces needs their pools
    // added here.
    void ClearBoard() {
        for (platform::GameObject* piece : Active(pools->squarePooler.Get())) piece->SetActive(false);
        for (platform::GameObject* piece : Active(pools->laserHorizontalPooler.Get()))
            piece->SetActive(false);
    }

    std::filesystem::path dir;
    std::vector<std::string> saved;
};

// Counts up from a start, so the number on a square tells which entry it came from: with
// Numbered(36, 100), a square showing 118 was entry 18.
std::vector<int32_t> Numbered(int n, int from) {
    std::vector<int32_t> v(n);
    for (int i = 0; i < n; ++i) v[i] = from + i;
    return v;
}

TEST_F(ResumeTest, ASavedBoardResumesWithItsBottomRowInRowZero) {
    struct Case {
        const char* name;
        std::vector<int32_t> keys, values;
        int32_t moveNext;
        size_t resumedEntries;
        std::vector<std::pair<int, int>> cells;  // (cell, number shown); 0 = the cell is empty
    };
    // A row has nine cells, so moveNext shifts the lists by nine entries a row. With 2, the first
    // 18 of 36 entries are dropped and 18 remain. With -2, 18 empty entries go in front of 30,
    // which makes 48, and old entry 29 ends in cell 47 showing 129.
    const Case cases[] = {
        // Two advances: entries 0 to 17 have passed below the board; entry 18 is in cell 0.
        {"two advances",
         std::vector<int32_t>(36, 1),
         Numbered(36, 100),
         2,
         18,
         {{0, 118}, {8, 126}, {17, 135}}},
        // A revive after two advances: two empty rows below the old entry 0.
        {"revive",
         std::vector<int32_t>(30, 1),
         Numbered(30, 100),
         -2,
         48,
         {{0, 0}, {17, 0}, {18, 100}, {47, 129}}},
        // A doubled square of 5 hit three times was written back as key 1 with 7 left.
        {"hit doubled square", {1, 0, 0}, {7, 0, 0}, 0, 3, {{0, 7}, {1, 0}}},
    };
    for (const Case& c : cases) {
        ClearBoard();
        GameControll::keysDim = c.keys;
        GameControll::valuesDim = c.values;
        GameControllProbe(controller).slMoveNext = c.moveNext;
        // A save with no balls is refused as damaged, so the count must be above zero for the
        // board to come back at all.
        GameControll::totalBall = 5;
        controller->SaveGame();
        // With the lists emptied, whatever LoadGame puts on the board can only have come from the
        // store.
        GameControll::keysDim.clear();
        GameControll::valuesDim.clear();

        controller->LoadGame();
        // The shift is already worked into the saved lists. Keeping the old moveNext as well would
        // move the rows a second time at the next save.
        EXPECT_EQ(GameControllProbe(controller).slMoveNext, 0) << c.name;
        ASSERT_EQ(GameControll::keysDim.size(), c.resumedEntries) << c.name;
        for (auto [cell, shown] : c.cells) {
            Item* square = SquareInCell(cell);
            if (shown == 0) {
                EXPECT_EQ(square, nullptr) << c.name << " cell " << cell;
            } else {
                ASSERT_NE(square, nullptr) << c.name << " cell " << cell;
                EXPECT_EQ(square->value, shown) << c.name << " cell " << cell;
                // A piece writes back to the entry at its stt. If that were still the number from
                // before the save, hits would change another cell's entry.
                EXPECT_EQ(square->stt, cell) << c.name;
            }
        }
    }
}

TEST_F(ResumeTest, AResumeRestoresTheAttemptAndShowsTheEarnedStarsQuietly) {
    auto& prefs = platform::Prefs();
    prefs.SetInt("e", 6);
    prefs.SetInt("o", 6);
    prefs.SetInt("f", 14);
    prefs.SetInt("d", 200);
    prefs.SetFloat("m", -1.25f);
    prefs.SetFloat("n", -5.445f);
    // Ten squares left: maxScore 280, second star at 196.
    prefs.SetString("h", "1,1,1,1,1,1,1,1,1,1");
    prefs.SetString("i", "3,3,3,3,3,3,3,3,3,3");
    int starEvents = 0;
    auto onStar = [&starEvents](int32_t) { ++starEvents; };
    // Registered before LoadGame, so a star announced while the game is restored would be counted.
    GameControll::evect_Star.Add(this, onStar);
    // Set to a level that is not the saved one, so the 6 checked below must come from the save.
    GameControll::levelPlaying = 0;

    controller->LoadGame();
    EXPECT_EQ(GameControll::levelPlaying, 6);
    EXPECT_EQ(GameControll::totalBall, 14);
    EXPECT_EQ(controller->score, 200);
    EXPECT_EQ(GameControllProbe(controller).maxScore, 280) << "recomputed from what is left";
    // A score of 200 is past the second star at 196 but below the maximum of 280, so two stars
    // show. They were earned before the save, and announcing them again would celebrate them
    // twice.
    EXPECT_EQ(controller->star, 2);
    EXPECT_EQ(starEvents, 0) << "stars shown again raise nothing";
    EXPECT_FLOAT_EQ(controller->posBallFirst.x, -1.25f);
    // Both launch points must agree: the controller's for the next shot and the balls' own for
    // where they gather.
    EXPECT_FLOAT_EQ(BallControll::posEnd.x, -1.25f);
    EXPECT_EQ(Active(pools->squarePooler.Get()).size(), 10u);
}

// The reward service, as far as stars go: which it was asked to pay.
class StarAsks : public platform::interop::NativeClass {
public:
    // Says yes to whatever it is asked, so the calls do go out and end up in CallStatic.
    bool HasStaticMethod(std::string_view) const override { return true; }
    platform::interop::Value CallStatic(std::string_view method,
                                        const std::vector<platform::interop::Value>& args) override {
        // The star is the second argument. The size check comes first because args[1] would not
        // exist in a shorter call.
        if (method == "getLevelStarReward" && args.size() == 2) stars.push_back(std::get<int32_t>(args[1]));
        return int32_t{0};
    }
    std::vector<int32_t> stars;
};

// The maximum is worked out again from the squares that are left, so the same score can be worth
// more stars after a resume than when it was saved. Only the difference may be asked for, or a
// star would be paid twice or not at all.
TEST_F(ResumeTest, StarsTheResumedMaximumAddsAreAskedFromTheServiceOnce) {
    struct Case {
        const char* name;
        int32_t score, savedMax;
        std::vector<int32_t> asked;  // the stars asked on resume
    };
    // Ten squares left: the resumed maximum is 280, the second star at 196.
    const Case cases[] = {
        {"the save had the first star", 200, 1000, {2}},
        {"the save had both", 200, 280, {}},
        {"the save had the first; the score passes the third too", 300, 2000, {2, 3}},
        {"a save of no maximum counts the first star only", 300, 0, {2, 3}},
        {"the save had none", 5, 1000, {}},
    };
    for (const Case& c : cases) {
        auto& prefs = platform::Prefs();
        prefs.SetInt("e", 6);
        prefs.SetInt("o", 6);
        prefs.SetInt("f", 14);
        prefs.SetInt("d", c.score);
        prefs.SetInt("g", c.savedMax);
        prefs.SetFloat("m", 0);
        prefs.SetFloat("n", -5.445f);
        prefs.SetString("h", "1,1,1,1,1,1,1,1,1,1");
        prefs.SetString("i", "3,3,3,3,3,3,3,3,3,3");
        GameControll::levelPlaying = 0;
        // A new recorder for each case, so its list holds this resume's questions only. It is
        // registered before LoadGame and removed right after.
        auto service = std::make_shared<StarAsks>();
        platform::interop::RegisterNativeClass(RedpacketSDKManager::kTQBusiSdkClass, service);
        controller->LoadGame();
        platform::interop::UnregisterNativeClass(RedpacketSDKManager::kTQBusiSdkClass);
        EXPECT_EQ(service->stars, c.asked) << c.name;
    }
}

// Each row spoils one thing and leaves the rest valid through the defaults, so the message must
// name that one thing. In every case the level starts over from its files, while the player's
// progress, which is stored beside the damaged game, has to survive.
TEST_F(ResumeTest, ADamagedSaveStartsItsLevelAfreshWithOneErrorAndKeepsProgress) {
    struct Case {
        const char* name;
        const char* keyText;  // nullptr: no "h" at all
        const char* valueText;
        int32_t balls;
        const char* message;
        float x = 0, y = -5.445f;  // the launch point
        int32_t score = 500;
    };
    const Case cases[] = {
        {"lengths differ", "1,1,1", "5,5", 10, "3 keys but 2 values"},
        {"more values", "1,1", "5,5,5", 10, "2 keys but 3 values"},
        {"not a number", "1,x,1", "5,5,5", 10, "\"x\", which is not a number"},
        {"empty token", "1,,1", "5,5,5", 10, "not a number"},
        {"no key text", nullptr, "5,5,5", 10, "no saved key text"},
        {"no balls", "1,1,1", "5,5,5", 0, "ball count is 0"},
        // A launch point at infinity would stop the physics at the next shot, every start.
        {"launch point at infinity", "1,1,1", "5,5,5", 10, "launch point", INFINITY},
        {"launch point far below", "1,1,1", "5,5,5", 10, "off the board", 0, -1e30f},
        {"more balls than a volley holds", "1,1,1", "5,5,5", INT32_MAX, "ball count is 2147483647"},
        {"score at the int's end", "1,1,1", "5,5,5", 10, "saved score is 2147483647", 0, -5.445f, INT32_MAX},
    };
    for (const Case& c : cases) {
        ClearBoard();
        auto& prefs = platform::Prefs();
        // The round before ended in a fresh start, which saved a good key text. Without the wipe,
        // the row that has no "h" would find that text and resume.
        prefs.DeleteAll();
        prefs.SetInt("b", 9);
        prefs.SetInt("6", 2);  // best stars of level 6
        prefs.SetInt("e", 6);
        prefs.SetInt("o", 6);
        prefs.SetInt("j", 1);
        prefs.SetInt("f", c.balls);
        prefs.SetInt("d", c.score);
        prefs.SetFloat("m", c.x);
        prefs.SetFloat("n", c.y);
        if (c.keyText) prefs.SetString("h", c.keyText);
        prefs.SetString("i", c.valueText);
        GameControll::levelPlaying = 0;

        platform::LogCapture log;
        // Goes through OnStart and not LoadGame, so the whole path is tested: finding a saved
        // game, refusing it and starting the level in its place.
        controller->OnStart();
        EXPECT_EQ(log.Count("The saved game cannot be resumed"), 1) << c.name << log.Text();
        EXPECT_TRUE(log.Contains(c.message)) << c.name << log.Text();
        // The ready panel may be missing in this small scene; nothing else may complain.
        EXPECT_EQ(log.ErrorCount(), 1 + log.Count("Can't find ui with name")) << c.name << log.Text();

        EXPECT_EQ(GameControll::levelPlaying, 6) << c.name;
        // The file says "0,1,1.0,4,3". Read from the end, that gives keys 1, 1, 0 and values 3, 4,
        // 0, which differ from the all-ones keys and fives of the damaged saves.
        EXPECT_EQ(GameControll::keysDim, (std::vector<int32_t>{1, 1, 0}))
            << c.name << ": the level's own data";
        EXPECT_EQ(GameControll::valuesDim, (std::vector<int32_t>{3, 4, 0})) << c.name;
        EXPECT_EQ(GameControll::totalBall, 9) << c.name;
        EXPECT_EQ(controller->score, 0) << c.name;
        EXPECT_EQ(prefs.GetInt("b"), 9) << c.name;
        EXPECT_EQ(prefs.GetInt("6"), 2) << c.name;
        // The fresh start saved over the damaged game.
        EXPECT_EQ(prefs.GetInt("j"), 1) << c.name;
        // Saved texts run from the last entry to the first, as level files do, so keys 1, 1, 0 are
        // written as "0,1,1" and come back in the right order when read from the end.
        EXPECT_EQ(prefs.GetString("h"), "0,1,1") << c.name;
        EXPECT_EQ(prefs.GetInt("f"), 9) << c.name;
    }
}

TEST(SavedBoardCheck, WhatSaveGameWritesPasses) {
    std::string keys, values;
    // The shift of -1 puts one empty row of nine in front, so the texts have 13 entries each. A
    // negative number and a zero are among them, and both must pass the check.
    GameControll::BuildSaveTexts({1, 0, 3, 25}, {7, 0, -2, 1}, -1, keys, values);
    EXPECT_EQ(GameControll::CheckSavedBoard(keys, values), "") << keys << " / " << values;
    EXPECT_EQ(GameControll::CheckSavedBoard(" 1,\r\n2 ", "3, 4"), "") << "blanks around numbers are fine";
    // The check returns the reason for a refusal, and an empty text means the board is fine. Two
    // empty lists have equal lengths but are refused all the same.
    EXPECT_NE(GameControll::CheckSavedBoard("", ""), "");
    EXPECT_NE(GameControll::CheckSavedBoard("1,2.5", "1,2"), "");
}

class QuitCheckTest : public ResumeTest {
protected:
    void SetUp() override {
        ResumeTest::SetUp();
        // The board scan looks at the pieces' layer over the whole board.
        platform::GameObject* area = platform::GameObject::Create("BoxCheckAll", &controller->gameObject());
        controller->boxCheckAll = area->AddComponent<platform::BoxCollider2D>();
        // Centred on the origin, the box reaches 5 units each way and so covers the outermost cell
        // centres, at 4.2 to the sides and 4.79 at the top. As a trigger it finds pieces without
        // anything bouncing off it.
        controller->boxCheckAll->SetSize({10, 10});
        controller->boxCheckAll->SetIsTrigger(true);
        controller->gameObject().transform().SetPosition({0, 0, 0});
        // Progress before the quit: level 6 is the newest, a game is in progress and the best
        // result is three stars. A recorded win must change the first two and leave the third.
        platform::Prefs().SetInt("b", 6);
        platform::Prefs().SetInt("j", 1);
        platform::Prefs().SetInt("6", 3);
    }
    // Resumes a board of the given lists (through the store, as a restart would).
    void Resume(const std::string& keys, const std::string& values) {
        auto& prefs = platform::Prefs();
        prefs.SetInt("e", 6);
        prefs.SetInt("f", 3);
        prefs.SetString("h", keys);
        prefs.SetString("i", values);
        controller->LoadGame();
    }
};

TEST_F(QuitCheckTest, QuittingRightAfterTheLastBrickBrokeRecordsTheLevelAsPassed) {
    // Read from the end, this is one brick of 4 in cell 0 and an empty entry 1.
    Resume("0,1", "0,4");
    ASSERT_EQ(Active(pools->squarePooler.Get()).size(), 1u);
    // The ball breaks the last brick: the square writes its entry back and leaves.
    GameControll::keysDim[0] = 0;
    Active(pools->squarePooler.Get())[0]->SetActive(false);
    controller->star = 2;
    controller->OnApplicationQuit();
    EXPECT_EQ(platform::Prefs().GetInt("b"), 7);
    EXPECT_EQ(platform::Prefs().GetInt("j"), 0);
    EXPECT_TRUE(ControlEndgame::win);
    // This attempt had two stars and the stored best is three, so the win must not overwrite it.
    EXPECT_EQ(platform::Prefs().GetInt("6"), 3) << "best stars never go down";
}

TEST_F(QuitCheckTest, QuittingWithABrickOrAPieceLeftWritesNothing) {
    struct Case {
        const char* name;
        std::string keys, values;
        bool listsSayCleared;  // the entry already reads 0 while its square still stands
    };
    // A brick in the rows still to come; a square the board scan still finds.
    std::string farKeys = "1", farValues = "4";
    // Puts 81 zeros after the 1. Read from the end, the brick becomes entry 81, the first one
    // above the screen's 0 to 80, so no square stands for it and only the lists can tell that it
    // is still to come.
    for (int i = 0; i < 81; ++i) farKeys += ",0", farValues += ",0";
    const Case cases[] = {
        {"brick still to come", farKeys, farValues, false},
        {"square still on the board", "0,1", "0,4", true},
    };
    for (const Case& c : cases) {
        ClearBoard();
        Resume(c.keys, c.values);
        // Now the lists say the board is empty while the square is still active, so only the scan
        // through boxCheckAll can stop the win from being recorded.
        if (c.listsSayCleared) GameControll::keysDim[0] = 0;
        controller->OnApplicationQuit();
        // A quit that counts as unfinished writes none of these, so the second case still starts
        // from the values set in SetUp.
        EXPECT_EQ(platform::Prefs().GetInt("b"), 6) << c.name;
        EXPECT_EQ(platform::Prefs().GetInt("j"), 1) << c.name;
        EXPECT_FALSE(ControlEndgame::win) << c.name;
    }
}

}  // namespace
