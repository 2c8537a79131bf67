#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "autoplay/Lookahead.h"

using autoplay::PickPlayedOut;
using autoplay::PlayedOut;
using Outcomes = std::vector<std::optional<PlayedOut>>;

namespace {

PlayedOut Open(int32_t bottomRow, int32_t lowRows, int32_t score, int32_t bricksLeft = 20) {
    PlayedOut o;
    o.bottomRow = bottomRow;
    o.lowRows = lowRows;
    o.score = score;
    o.bricksLeft = bricksLeft;
    return o;
}

PlayedOut Won(int32_t score) {
    PlayedOut o = Open(0, 0, score, 0);
    o.won = true;
    return o;
}

PlayedOut Lost(int32_t score) {
    PlayedOut o = Open(1, 1, score, 3);
    o.lost = true;
    return o;
}

}  // namespace

TEST(LookaheadTest, FiresWhatKeepsTheLevelAliveThenThePoints) {
    struct Case {
        const char* what;
        Outcomes outcomes;
        size_t pick;
    };
    const Case cases[] = {
        {"the model's first choice is worse in the real game than a jackpot",
         {Open(0, 2, 300), Open(0, 2, 1200)},
         1},
        {"points never buy a brick left in the bottom row", {Open(0, 3, 200), Open(1, 1, 5000)}, 0},
        {"fewer bricks low before points", {Open(0, 4, 900), Open(0, 1, 100), Open(0, 2, 3000)}, 1},
        {"a win before anything, the best-scoring win", {Open(0, 0, 9000), Won(800), Won(1500)}, 2},
        {"a lost level last", {Lost(9000), Open(2, 5, 10)}, 1},
        {"equal points: fewer bricks left", {Open(0, 1, 500, 12), Open(0, 1, 500, 9)}, 1},
        {"a tie keeps the model's order", {Open(0, 1, 500), Open(0, 1, 500)}, 0},
        {"an unknown outcome is never picked", {Open(0, 2, 100), std::nullopt, Open(0, 2, 50)}, 0},
        {"the model's choice unknown: it is fired", {std::nullopt, Won(5000)}, 0},
        {"nothing to choose from", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PickPlayedOut(c.outcomes), c.pick);
    }
}

TEST(LookaheadTest, ReadsAReplaysLineOnlyForItsLevelAndSeed) {
    const auto read = [](const std::string& line) { return autoplay::ReadPlayedOut(line, 12, 3); };
    const std::optional<PlayedOut> open =
        read(R"({"level":12,"seed":3,"result":"open","turns":2,"score":450,"stars":0,"bricks":30,)"
             R"("bricksLeft":21,"comeBacks":0,"bottomRow":1,"lowRows":4})");
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->won || open->lost);
    EXPECT_EQ(open->score, 450);
    EXPECT_EQ(open->bricksLeft, 21);
    EXPECT_EQ(open->bottomRow, 1);
    EXPECT_EQ(open->lowRows, 4);
    const std::optional<PlayedOut> won =
        read(R"({"level":12,"seed":3,"result":"win","score":900,"bricksLeft":0})");
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->won);
    const std::optional<PlayedOut> lost =
        read(R"({"level":12,"seed":3,"result":"lose","score":90,"bricksLeft":7,"reason":"x"})");
    ASSERT_TRUE(lost);
    EXPECT_TRUE(lost->lost);
    for (const char* bad : {
             "",
             "not json",
             R"({"level":12,"seed":4,"result":"win","score":900,"bricksLeft":0})",
             R"({"level":11,"seed":3,"result":"win","score":900,"bricksLeft":0})",
             R"({"level":12,"seed":3,"result":"error","reason":"x"})",
             R"({"level":12,"seed":3,"result":"open","score":450,"bricksLeft":21})",
             R"({"level":12,"seed":3,"result":"win","score":"900","bricksLeft":0})",
         }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(read(bad));
    }
}
