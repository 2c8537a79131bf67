/*
 * Checks that a board in play survives being saved as text and read back. The first test feeds key
 * and value lists straight to BuildSaveTexts and passes the key text on to ParseLevelList, so
 * writing and reading are held to the same order. The second sets up a controller in mid-attempt,
 * calls SaveGame, inspects the stored preferences, and then loads the board from those stored
 * texts. Both rely on the text running from the last list entry to the first, and on a resume
 * turning it round again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/PreferencesStore.h"
#include "playfield/Item.h"
#include "tests/playfield/GameControllProbe.h"
#include "tests/playfield/PlayfieldFixture.h"

using playfield_test::PlayfieldFixture;

namespace {

std::vector<int32_t> Iota(int n) {
    std::vector<int32_t> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    return v;
}

// The board texts as SaveGame writes them, and the lists a resume reads back from them.
TEST(SavedBoard, TextsListTheEntriesFromTheTopDownToTheBottomRow) {
    // Puts a comma after each number except the last, so descending(2, 0) gives "2,1,0". A
    // trailing comma would fail the exact text comparison.
    const auto descending = [](int from, int to) {
        std::string t;
        for (int i = from; i >= to; --i) t += std::to_string(i) + (i > to ? "," : "");
        return t;
    };
    // Eighteen ",0" tokens after entry 0 put two empty rows under the board.
    std::string revive = descending(29, 0);
    for (int i = 0; i < 18; ++i) revive += ",0";
    struct Case {
        const char* name;
        std::vector<int32_t> keys, values;
        int32_t moveNext;
        std::string keyText, valueText;
        std::vector<int32_t> resumedKeys;  // empty: not checked entry by entry
        size_t resumedSize;
    };
    // Each advance drops nine entries from the front of the lists: two advances on 36 entries
    // leave 35 down to 18. A negative count adds nine zeros per step instead, so -2 turns 30
    // entries into 48. When fewer than nine entries exist, as in the last case, both texts end up
    // empty.
    const Case cases[] = {
        {"two advances, 36 entries", Iota(36), Iota(36), 2, descending(35, 18), descending(35, 18), {}, 18},
        {"revive after two advances, 30 entries", Iota(30), Iota(30), -2, revive, revive, {}, 48},
        {"hit doubled square", {1, 0, 3}, {7, 0, 2}, 0, "3,0,1", "2,0,7", {1, 0, 3}, 3},
        {"one advance, last row cleared",
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 5},
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 4},
         1,
         "5,0",
         "4,0",
         {0, 5},
         2},
        {"nothing left above the bottom", {1, 2}, {3, 4}, 1, "", "", {}, 0},
    };
    for (const Case& c : cases) {
        // Starting from "junk" shows that the texts are replaced rather than appended to, even
        // when the result is empty.
        std::string keys = "junk", values = "junk";
        GameControll::BuildSaveTexts(c.keys, c.values, c.moveNext, keys, values);
        EXPECT_EQ(keys, c.keyText) << c.name;
        EXPECT_EQ(values, c.valueText) << c.name;
        const std::vector<int32_t> resumed = GameControll::ParseLevelList(keys);
        // Stops the test on a wrong size, because the checks below index the list directly.
        ASSERT_EQ(resumed.size(), c.resumedSize) << c.name;
        if (!c.resumedKeys.empty()) {
            EXPECT_EQ(resumed, c.resumedKeys) << c.name;
        }
        if (c.moveNext == 2) {
            EXPECT_EQ(resumed[0], 18) << c.name << ": entry 18 goes to cell 0";
        }
        // The padding fills cells 0 to 17 and old entry 0 lands in cell 18. Its key is 0 as well,
        // so the first cell that can be told from padding is 19.
        if (c.moveNext < 0) {
            for (int i = 0; i < 18; ++i) EXPECT_EQ(resumed[i], 0) << c.name << " " << i;
            EXPECT_EQ(resumed[19], 1) << c.name;
            EXPECT_EQ(resumed[47], 29) << c.name;
        }
    }
}

using SaveGameTest = PlayfieldFixture;

TEST_F(SaveGameTest, WritesTheAttemptAndTheBoardAsThePiecesLeftIt) {
    controller->levelPlaying = 6;
    GameControll::totalBall = 12;
    controller->score = 90;
    GameControllProbe(controller).maxScore = 280;
    controller->posBallFirst = {1.5f, -5.445f};
    // With no advance pending, all three entries are written and none are padded.
    GameControllProbe(controller).slMoveNext = 0;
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
    // Only the entry with key 1 should come out of the square pool; the entries with keys 0 and 3
    // must not add active squares there.
    Load(prefs.GetString("h"), prefs.GetString("i"));
    auto squares = Active(pools->squarePooler.Get());
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0]->GetComponent<Item>()->value, 7);
}

}  // namespace
