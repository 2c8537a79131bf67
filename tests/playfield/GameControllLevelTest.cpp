/*
 * Checks how level and start-ball texts become lists and how those lists become pieces on the
 * board. The text parsers are called directly; the layout tests go through Load, which fills the
 * controller's key and value lists and takes pieces from the pools, and GameControllProbe then
 * shows the inner state. The file tests write mapdata6 into a folder of their own, so LoadDataMap
 * and StartPlay read real, damaged or oversized levels. Entry i of the lists belongs to cell i,
 * and since the text is read from its end, expected lists are the reverse of what is written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/RemoteSettingsHandler.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/interop/RemoteSettings.h"
#include "platform/prefs/PreferencesStore.h"
#include "playfield/Item.h"
#include "playfield/ItemLaser.h"
#include "playfield/SquareRedpacketItem.h"
#include "tests/playfield/GameControllProbe.h"
#include "tests/playfield/PlayfieldFixture.h"

using platform::GameObject;
using platform::Vec2;
using playfield_test::PlayfieldFixture;

namespace {

TEST(LevelText, ListsAreReadLastTokenFirstAndDropWhatIsNoInteger) {
    struct Case {
        const char* text;
        std::vector<int32_t> list;
        int32_t nonZero;
    };
    // Two of the rows mark limits. "3a" is dropped as a whole and not read as 3, and 2147483648 is
    // dropped while -2147483648 stays, since an int32_t holds the one but not the other. Dropped
    // tokens leave no gap, so later entries move up.
    const Case cases[] = {
        {"0,1,2", {2, 1, 0}, 2},
        {" 7 ,\n 8\r\n, -3 ", {-3, 8, 7}, 3},  // blanks around the digits, rows on lines
        {"1,,2,", {2, 1}, 2},                  // empty tokens occupy no cell
        {"1,x,2,3a", {2, 1}, 2},
        {"+4,0", {0, 4}, 1},
        {"2147483647,2147483648,-2147483648,-2147483649", {-2147483648, 2147483647}, 2},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1, which no count can be, so the empty text, whose right answer is 0, also
        // proves that the parser writes the count.
        int32_t nonZero = -1;
        EXPECT_EQ(GameControll::ParseLevelList(c.text, &nonZero), c.list) << c.text;
        EXPECT_EQ(nonZero, c.nonZero) << c.text;
    }
}

TEST(LevelText, StartBallsAreOneIntegerPerLine) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int32_t> balls;
    };
    const Case cases[] = {
        {"3\n5\n", true, {3, 5}},  // the final line feed ends the text
        {"7\r\n", true, {7}},      // a carriage return is white space
        {" 4 \n12", true, {4, 12}},
        {"3\n\n5\n", false, {3}},  // an empty line inside is an error; what came before stays
        {"3\nfive\n6", false, {3}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // The old 99 must be gone afterwards even when parsing fails. A failed text leaves the
        // numbers read before the bad line, {3} for "3\nfive\n6", and not what the caller had in
        // the list.
        std::vector<int32_t> balls{99};
        platform::LogCapture log;
        EXPECT_EQ(GameControll::ParseStartBalls(c.text, balls), c.ok) << c.text;
        EXPECT_EQ(balls, c.balls) << c.text;
        // A bad text is reported by exactly one error line, however many lines follow the bad one.
        EXPECT_EQ(log.ErrorCount(), c.ok ? 0 : 1) << c.text;
    }
}

using LevelLayoutTest = PlayfieldFixture;

// Read from the end, the keys become 2, 1, 0 and the values 3, 5, 0. Cell 0 therefore gets key 2
// with value 3, cell 1 gets key 1 with value 5, and cell 2 stays empty: three entries loaded, two
// bricks.
TEST_F(LevelLayoutTest, EntryIGoesToCellIFromTheBottomRightCorner) {
    Load("0, 1, 2", "0, 5, 3");
    EXPECT_EQ(GameControllProbe(controller).keys, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(GameControllProbe(controller).values, (std::vector<int32_t>{3, 5, 0}));
    EXPECT_EQ(&GameControllProbe(controller).keys, &GameControll::keysDim)
        << "the pieces write into the controller's own lists";
    EXPECT_EQ(GameControllProbe(controller).totalBricks, 2);
    EXPECT_EQ(GameControllProbe(controller).loaded, 3);
    ASSERT_EQ(GameControllProbe(controller).posSpawnItem.size(), 81u);
    // Cells 0 and 80 are opposite corners of a 9 by 9 grid: 8.4 units over eight steps gives a
    // spacing of 1.05 both ways. The far corner gets a tolerance for the rounding of floats.
    EXPECT_EQ(GameControllProbe(controller).posSpawnItem[0], Vec2(4.2f, -3.61f));
    EXPECT_NEAR(GameControllProbe(controller).posSpawnItem[80].x, -4.2f, 1e-5);
    EXPECT_NEAR(GameControllProbe(controller).posSpawnItem[80].y, 4.79f, 1e-5);

    auto squares = Active(pools->squarePooler.Get());
    ASSERT_EQ(squares.size(), 2u);
    auto* doubled = squares[0]->GetComponent<Item>();
    auto* plain = squares[1]->GetComponent<Item>();
    EXPECT_EQ(doubled->stt, 0);
    // Key 2 doubles its number: the text says 3 and the square shows 6. Key 1 shows its 5 as
    // written.
    EXPECT_EQ(doubled->value, 6);
    EXPECT_EQ(squares[0]->transform().Position().XY(), GameControllProbe(controller).posSpawnItem[0]);
    EXPECT_EQ(plain->stt, 1);
    EXPECT_EQ(plain->value, 5);
    EXPECT_EQ(squares[1]->transform().Position().XY(), GameControllProbe(controller).posSpawnItem[1]);
}

TEST_F(LevelLayoutTest, EveryCodeGoesToItsPoolAndCodesWithoutPiecesStillCount) {
    // Written top row first, so the text reads backwards: entry 0 is the last token.
    Load("25,24,23,22,21,20,19,18,17,11,10,9,8,7,6,5,4,3", "9,9,9,9,9,9,9,9,9,9,4,4,4,4,3,3,3,3");
    EXPECT_EQ(GameControllProbe(controller).totalBricks, 18);
    const struct {
        ObjectPooler* pool;
        int32_t stt;
    } placed[] = {
        {pools->triangleBottomLeftPooler.Get(), 0},
        {pools->triagleBottomRightPooler.Get(), 1},
        {pools->triagleTopRightPooler.Get(), 2},
        {pools->triagleTopLeftPooler.Get(), 3},
        {pools->squareHorizontalBomPooler.Get(), 4},
        {pools->squareVerticalBomPooler.Get(), 5},
        {pools->squareCrossBomPooler.Get(), 6},
        {pools->squareSquareBomPooler.Get(), 7},
        {pools->laserHorizontalPooler.Get(), 10},
        {pools->laserVerticalPooler.Get(), 11},
        {pools->laserCrossPooler.Get(), 12},
        {pools->plusBallPooler.Get(), 13},
        {pools->xoayPooler.Get(), 16},
    };
    for (const auto& p : placed) {
        auto active = Active(p.pool);
        // Exactly one piece for each pool, so a key that went to the wrong pool shows up twice:
        // one pool is empty and another has two.
        ASSERT_EQ(active.size(), 1u) << p.pool->gameObject().Name();
        EXPECT_EQ(active[0]->transform().Position().XY(), GameControllProbe(controller).posSpawnItem[p.stt])
            << p.pool->gameObject().Name();
    }
    EXPECT_EQ(Active(pools->laserVerticalPooler.Get())[0]->GetComponent<ItemLaser>()->stt, 11);
    EXPECT_EQ(Active(pools->squareCrossBomPooler.Get())[0]->GetComponent<Item>()->value, 4);
    // No bridge answer: hasRedBox is false, so the reward square's cell stays empty.
    EXPECT_TRUE(Active(pools->redpacketPooler.Get()).empty());
    EXPECT_EQ(GameControll::keysDim[17], 25) << "the entry stays in the lists";
}

TEST_F(LevelLayoutTest, RewardSquaresComeOnlyWhereTheServiceAllows) {
    // The answer must be ready before Load, because the question is put while the pieces are being
    // placed.
    service.Answer("hasRedBox", platform::interop::Value(true));
    Load("25", "7");
    auto reward = Active(pools->redpacketPooler.Get());
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0]->GetComponent<SquareRedpacketItem>()->value, 7);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "TQBusiSdk.hasRedBox(6)"), journal.end());
}

TEST_F(LevelLayoutTest, TheFirstScreenHoldsAtMostEightyOneEntries) {
    for (int n : {40, 90}) {
        // The pieces of the round before would still be active and be counted with this one's.
        pools->OffAllObject();
        std::string keys, values;
        for (int i = 0; i < n; ++i) {
            keys += (i ? "," : "") + std::string("1");
            values += (i ? "," : "") + std::string("2");
        }
        Load(keys, values);
        // 40 entries all fit; of 90 only the first 81 are loaded and placed.
        const size_t onBoard = std::min(n, 81);
        EXPECT_EQ(GameControllProbe(controller).loaded, static_cast<int32_t>(onBoard));
        EXPECT_EQ(Active(pools->squarePooler.Get()).size(), onBoard);
    }
}

// A level resource folder of the test's own.
class LevelFilesTest : public PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        // The process id in the name keeps test runs going on at the same time out of each other's
        // files.
        dir = std::filesystem::temp_directory_path() / ("volley-levels-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        saved = platform::Resources::SearchPath();
        platform::Resources::SetSearchPath({dir.string()});
    }
    // The search path is global, so it is put back before the folder it points to is deleted;
    // later tests would otherwise look for resources in a folder that is gone.
    void TearDown() override {
        platform::Resources::SetSearchPath(saved);
        std::filesystem::remove_all(dir);
        PlayfieldFixture::TearDown();
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the controller reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    std::filesystem::path dir;
    std::vector<std::string> saved;
};

TEST_F(LevelFilesTest, ADamagedLevelLogsOneLineAndLeavesNothingHalfLoaded) {
    struct Case {
        const char* text;  // nullptr: no file at all
        const char* message;
    };
    // A level is a key list, a point and a value list. "1,1,1" has no point and so no values; "."
    // has two empty lists; "0,0,21,24" does place things, but none of them can be broken.
    const Case cases[] = {
        {nullptr, "mapdata6 is missing"},
        {"1,1,1", "has no value list"},
        {"1,1,1.5,5", "3 keys but only 2 values"},
        // Nothing to break would be a win before the first volley.
        {".", "holds no square to break"},
        {"0,0,21,24,18.5,5,5,5,5", "holds no square to break"},
        {"\x93\xff\x01garbage\x7f.\x10\xfe,,\xaa", "holds no square to break"},
        // Refused unread: a file this size took seconds to take apart.
        {nullptr, "bytes, more than a level can be"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "mapdata6");
        if (c.text) Write("mapdata6", c.text);
        if (std::string(c.message).starts_with("bytes")) {
            std::string huge;
            // The file comes to 1,600,003 bytes, with 400,001 keys and as many values. The lists
            // match and hold bricks, so its size is the only ground for refusing it.
            for (int i = 0; i < 400000; ++i) huge += "1,";
            Write("mapdata6", huge + "1." + huge + "1");
        }
        // Leftovers of an earlier level. Finding the lists empty afterwards proves that a refused
        // level clears them and does not just leave them alone.
        GameControll::keysDim = {1, 2, 3};
        platform::LogCapture log;
        controller->LoadDataMap();
        EXPECT_TRUE(log.Contains("Level 6 cannot be set up")) << log.Text();
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        EXPECT_TRUE(GameControllProbe(controller).keys.empty());
        EXPECT_TRUE(GameControllProbe(controller).values.empty());
    }
    // A damaged level cannot be played: the aim stays blocked.
    GameControll::startBalls = {1, 2, 3, 4, 5, 6};
    Write("mapdata6", ".");
    {
        platform::LogCapture quiet;
        controller->StartPlay();
    }
    EXPECT_FALSE(controller->endTurn);

    // A good file right after the bad ones loads without an error, so a refusal leaves nothing
    // behind that blocks the next load. The line breaks inside the lists count as blanks.
    Write("mapdata6", "0,3,\n4.1,2,\n9");
    platform::LogCapture log;
    controller->LoadDataMap();
    EXPECT_EQ(log.ErrorCount(), 0) << log.Text();
    EXPECT_EQ(GameControllProbe(controller).keys, (std::vector<int32_t>{4, 3, 0}));
    EXPECT_EQ(GameControllProbe(controller).values, (std::vector<int32_t>{9, 2, 1}));
}

}  // namespace

namespace {

// Numbers from outside (level texts, the start-ball table, the remote bonus) are brought
// into the range the play field counts in, where they enter.
TEST_F(LevelFilesTest, NumbersBeyondWhatAPieceOrAVolleyCanHoldAreBroughtIntoRange) {
    platform::LogCapture log;
    // A doubled square of 1 500 000 000 would be -1 294 967 296 once doubled.
    Load("2,1,1", "1500000000,-2147483648,7");
    EXPECT_TRUE(log.Contains("brought to it")) << log.Text();
    std::vector<int32_t> shown;
    for (GameObject* square : Active(pools->squarePooler.Get()))
        shown.push_back(square->GetComponent<Item>()->value);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int32_t>{-999999, 7, 2 * 999999}));

    std::vector<int32_t> balls;
    ASSERT_TRUE(GameControll::ParseStartBalls("5\n2147483647\n", balls));
    EXPECT_EQ(balls, (std::vector<int32_t>{5, 999}));

    // Scores are held at the int's end instead of turning negative.
    controller->score = INT32_MAX - 5;
    GameControllProbe(controller).baseScore = 40;
    controller->CalculateScore();
    EXPECT_EQ(controller->score, INT32_MAX);
}

// Stands in for the remote settings with one fixed number. It answers only for "ball_bonus"; other
// keys get the caller's fallback, as if the service had no value for them.
class FixedBonus : public platform::interop::RemoteSettingsBackend {
public:
    explicit FixedBonus(int bonus) : bonus_(bonus) {}
    int GetInt(std::string_view key, int fallback) override {
        return key == "ball_bonus" ? bonus_ : fallback;
    }

private:
    int bonus_;
};

TEST_F(LevelFilesTest, ARemoteBallBonusNeverLeavesTheBallCountOutsideOneToTheMost) {
    Write("mapdata6", "0,1,1.0,4,3");
    GameControll::startBalls = {1, 2, 3, 4, 5, 9};
    GameObject::Create("RemoteSettings")->AddComponent<RemoteSettingsHandler>();
    struct Case {
        int bonus;
        int32_t balls;
    };
    // Level 6 starts with the sixth entry, 9 balls. A bonus of 2 gives 11; INT32_MAX is first cut
    // to 999 and gives 1008; both negative ones would go below zero and stop at 1, since a volley
    // needs a ball.
    for (const Case c : {Case{2, 11}, Case{INT32_MAX, 9 + 999}, Case{-1000, 1}, Case{INT32_MIN, 1}}) {
        platform::interop::SetRemoteSettingsBackend(std::make_shared<FixedBonus>(c.bonus));
        GameControll::levelPlaying = 6;
        platform::LogCapture quiet;
        controller->StartPlay();
        EXPECT_EQ(GameControll::totalBall, c.balls) << c.bonus;
        // The saved count must match the one in play, or a resume would bring back a different
        // number of balls.
        EXPECT_EQ(platform::Prefs().GetInt("f"), c.balls) << c.bonus;
    }
    // The backend is global, so it is taken out again to keep this bonus away from later tests.
    platform::interop::SetRemoteSettingsBackend(nullptr);
}

}  // namespace
