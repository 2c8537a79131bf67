#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/PreferencesStore.h"
#include "playfield/Item.h"
#include "tests/playfield/PlayfieldFixture.h"

using playfield_test::PlayfieldFixture;

namespace {

std::vector<int32_t> Iota(int n) {
    std::vector<int32_t> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    return v;
}

TEST(SavedBoard, RowsBelowTheBoardAreDroppedAndTheBottomRowBecomesRowZero) {
    std::string keys, values;
    const std::vector<int32_t> entries = Iota(36);
    GameControll::BuildSaveTexts(entries, entries, 2, keys, values);
    std::string expected;
    for (int i = 35; i >= 18; --i) expected += std::to_string(i) + (i > 18 ? "," : "");
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(values, expected);
    const std::vector<int32_t> resumed = GameControll::ParseLevelList(keys);
    ASSERT_EQ(resumed.size(), 18u);
    EXPECT_EQ(resumed[0], 18);
}

TEST(SavedBoard, AfterARevivePastTheStartEmptyRowsGoUnderTheBoard) {
    std::string keys, values;
    const std::vector<int32_t> entries = Iota(30);
    GameControll::BuildSaveTexts(entries, entries, -2, keys, values);
    std::string expected;
    for (int i = 29; i >= 0; --i) expected += std::to_string(i) + (i > 0 ? "," : "");
    for (int i = 0; i < 18; ++i) expected += ",0";
    EXPECT_EQ(keys, expected);
    const std::vector<int32_t> resumed = GameControll::ParseLevelList(keys);
    ASSERT_EQ(resumed.size(), 48u);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(resumed[i], 0) << i;
    EXPECT_EQ(resumed[18], 0);
    EXPECT_EQ(resumed[19], 1);
    EXPECT_EQ(resumed[47], 29);
}

using SaveGameTest = PlayfieldFixture;

TEST_F(SaveGameTest, WritesTheAttemptAndTheBoardAsThePiecesLeftIt) {
    controller->levelPlaying = 6;
    GameControll::totalBall = 12;
    controller->score = 90;
    controller->maxScore = 280;
    controller->posBallFirst = {1.5f, -5.445f};
    controller->slMoveNext = 0;
    // A doubled square (5, doubled to 10) hit three times: key 1, value 7.
    GameControll::keysDim = {1, 0, 3};
    GameControll::valuesDim = {7, 0, 2};
    controller->SaveGame();
    auto& prefs = platform::Prefs();
    EXPECT_EQ(prefs.GetInt("e"), 6);
    EXPECT_EQ(prefs.GetInt("o"), 6);
    EXPECT_EQ(prefs.GetInt("f"), 12);
    EXPECT_EQ(prefs.GetInt("d"), 90);
    EXPECT_EQ(prefs.GetInt("g"), 280);
    EXPECT_FLOAT_EQ(prefs.GetFloat("m"), 1.5f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("n"), -5.445f);
    EXPECT_EQ(prefs.GetString("h"), "3,0,1");
    EXPECT_EQ(prefs.GetString("i"), "2,0,7");
    EXPECT_FALSE(prefs.HasKey("j")) << "the start and the advance decide about \"j\"";

    // Read back as a resume reads it: the square shows 7, not doubled again.
    controller->LoadDataMapPlaying();
    Load(prefs.GetString("h"), prefs.GetString("i"));
    auto squares = Active(pools->squarePooler.Get());
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0]->GetComponent<Item>()->value, 7);
}

}  // namespace
