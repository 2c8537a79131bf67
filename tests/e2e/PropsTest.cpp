// The three props from their buttons, headless, as a player would use them: the fire ball
// for one volley, the extra balls for one volley, and the bomb earned through a video.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CustomLevels.h"
#include "VolleyProcess.h"

namespace {

using e2e::kEmpty;
using nlohmann::json;

const std::string kButtons = "Canvas/GroupShootBall/";
// One volley straight up, and time for it to come back and the board to advance.
const std::string kTurn = "press 0 2\nrelease 0 2\nwaitsec 5\n";

using e2e::Lines;
Lines Parse(const std::string& out) {
    return e2e::SplitLines(out, "play");
}

// The saved number of each cell of the middle column, bottom row first, from the saved
// value list (its entries run from the top-left cell of the board to the bottom-right).
std::vector<int> SavedMiddleColumn(const json& snapshot) {
    std::vector<int> values;
    std::istringstream list(snapshot["prefs"]["i"].get<std::string>());
    std::string token;
    while (std::getline(list, token, ',')) values.push_back(std::stoi(token));
    std::vector<int> column;
    for (int row = 0; (row + 1) * 9 <= static_cast<int>(values.size()); ++row)
        column.push_back(values[values.size() - 1 - (row * 9 + 4)]);
    return column;
}

TEST(Props, FireTakesTwoPerHitForOneVolleyThenItsGlowGoesOut) {
    // A 10-square straight above the launch point: one ball, one hit a volley.
    auto c = e2e::WriteLevels(
        "fire", {{7, {kEmpty, ".    .    .    .    1/10 .    .    .    .", kEmpty, kEmpty, kEmpty}}}, 1);
    std::string script = "set fireballnum 1\nwait 10\nclick " + kButtons + "PropFire\nwait 2\n";
    script += "snapshot\nshow BallImageStart/Glow\nshow " + kButtons + "PropFire/Num\n";
    script += kTurn + "snapshot\nshow BallImageStart/Glow\n" + kTurn + "snapshot\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    ASSERT_EQ(lines.snaps.size(), 3u) << run.out;
    ASSERT_EQ(lines.shows.size(), 3u) << run.out;

    const json& used = lines.snaps[0]["prefs"];
    EXPECT_EQ(used["fireballnum"], 0);
    EXPECT_EQ(used["fireballcount"], 1);
    EXPECT_EQ(used["fireballcd"], 1);
    EXPECT_TRUE(lines.shows[0]["active"].get<bool>()) << "the ball at rest glows";
    EXPECT_EQ(lines.shows[1]["text"], "+") << "the last one is used";

    const json& advanced = lines.snaps[1]["prefs"];
    EXPECT_EQ(advanced["fireballcount"], 0);
    EXPECT_EQ(advanced["fireballcd"], 0);
    EXPECT_FALSE(lines.shows[2]["active"].get<bool>()) << "the glow is out after the advance";

    // The square moved one row down each turn: 10 - 2 with fire, then - 1 without.
    std::vector<int> first = SavedMiddleColumn(lines.snaps[1]);
    std::vector<int> second = SavedMiddleColumn(lines.snaps[2]);
    ASSERT_GE(first.size(), 3u);
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(first[2], 8);
    EXPECT_EQ(second[1], 7);
}

TEST(Props, ExtraBallsDoubleTheVolleyAndTheCountReturnsWithThePickupsKept) {
    // A pickup straight above the launch point, a strong square above it.
    auto c = e2e::WriteLevels("extra",
                              {{7,
                                {kEmpty, ".    .    .    .    1/99 .    .    .    .",
                                 ".    .    .    .    21   .    .    .    .", kEmpty, kEmpty}}},
                              12);
    std::string script = "set increasenum 1\nwait 10\nclick " + kButtons + "PropIncBall\nwait 2\n";
    script += "snapshot\nshow BallImageStart/TxtSllBallStart\npress 0 2\nrelease 0 2\nwaitsec 3\nsnapshot\n";
    script += "waitsec 8\nsnapshot\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    ASSERT_EQ(lines.snaps.size(), 3u) << run.out;

    EXPECT_EQ(lines.snaps[0]["play"]["totalBall"], 24);
    EXPECT_EQ(lines.snaps[0]["prefs"]["ib"], 12);
    EXPECT_EQ(lines.snaps[0]["prefs"]["increasenum"], 0);
    ASSERT_EQ(lines.shows.size(), 1u) << run.out;
    EXPECT_EQ(lines.shows[0]["text"], "x24");

    EXPECT_GT(lines.snaps[1]["play"]["ballShooted"].get<int>(), 12) << "more than the usual twelve leave";
    const json& after = lines.snaps[2];
    EXPECT_EQ(after["play"]["endTurn"], true);
    EXPECT_EQ(after["play"]["totalBall"], 13) << "twelve again, plus the pickup";
    EXPECT_EQ(after["prefs"]["ib"], 0);
    EXPECT_EQ(after["prefs"]["f"], 13);
    EXPECT_EQ(after["prefs"]["increasecount"], 0);
}

TEST(Props, BombWithNoneOwnedAsksForItsVideoAndThenClearsTheBottomRows) {
    // A square in the bottom row and one in the fourth, both in corners.
    auto c = e2e::WriteLevels("bomb",
                              {{7,
                                {".    .    .    .    .    .    .    .    1/50", kEmpty, kEmpty,
                                 "1/50 .    .    .    .    .    .    .    ."}}},
                              1, "succeed");
    std::string script = "wait 10\nclick " + kButtons + "PropBomb\nwait 2\nsnapshot\nwaitsec 4\n";
    script += "show " + kButtons + "PropBomb/Num\nshow " + kButtons + "PropBomb/AdImage\nsnapshot\n";
    script += "click " + kButtons + "PropBomb\nwaitsec 2\nsnapshot\nshow " + kButtons + "PropBomb/Mask\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    ASSERT_EQ(lines.snaps.size(), 3u) << run.out;
    ASSERT_EQ(lines.shows.size(), 3u) << run.out;

    EXPECT_EQ(lines.snaps[0]["ads"]["succeeded"], json::array({"1002"}));
    EXPECT_EQ(lines.shows[0]["text"], "1") << "the watched video earns one bomb";
    EXPECT_FALSE(lines.shows[1]["active"].get<bool>()) << "no video badge while one is owned";
    EXPECT_EQ(lines.snaps[1]["prefs"]["bombnum"], 1);

    // The blast took the bottom square and ended the turn: the board advanced one row.
    const json& blasted = lines.snaps[2];
    EXPECT_EQ(blasted["prefs"]["bombnum"], 0);
    EXPECT_EQ(blasted["play"]["slMoveNext"], 1);
    EXPECT_EQ(blasted["play"]["score"], 10) << "the blasted square scores as a bomb square's blast would";
    std::string saved = blasted["prefs"]["h"];
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '1'), 1) << "one square is left: " << saved;
    // Cooled down again by the advance it caused.
    EXPECT_EQ(blasted["prefs"]["bombcd"], 0);
    EXPECT_DOUBLE_EQ(lines.shows[2]["fill"].get<double>(), 0);
}

// The bricks left on the board (entries 1 to 10 of the level lists).
int Bricks(const json& snapshot) {
    int n = 0;
    for (const json& key : snapshot["play"]["keysDim"]) n += key.get<int>() >= 1 && key.get<int>() <= 10;
    return n;
}

TEST(Props, BombingTheLastSquaresWinsTheLevelWithoutTheDangerWarning) {
    // Every brick sits in the bottom three rows, one of them a row bomb in the bottom row.
    auto c = e2e::WriteLevels("bomb-win",
                              {{7,
                                {"1/40 .    .    .    1/40 .    .    .    .", kEmpty,
                                 "7/40 .    .    .    .    .    .    .    1/40"}},
                               {8, {kEmpty, "1/5  .    .    .    .    .    .    .    ."}}},
                              1);
    std::string script =
        "wait 10\nset bombnum 1\nclick " + kButtons + "PropBomb\nwait 3\nshow DangerZone/Dangreous\n";
    script += "waitsec 2\nsnapshot\nshow Canvas/PanelEndgame\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    ASSERT_EQ(lines.snaps.size(), 1u) << run.out;
    ASSERT_EQ(lines.shows.size(), 2u) << run.out;
    EXPECT_FALSE(lines.shows[0]["active"].get<bool>()) << "the bomb hides the danger warning";
    const json& won = lines.snaps[0];
    EXPECT_EQ(Bricks(won), 0) << won["play"]["keysDim"];
    EXPECT_TRUE(lines.shows[1]["active"].get<bool>()) << "the level-end screen is up";
    EXPECT_EQ(won["prefs"]["b"], 8) << "the next level is unlocked";
    EXPECT_EQ(won["prefs"]["j"], 0);
    EXPECT_EQ(won["play"]["slMoveNext"], 0) << "a won level does not advance";
    EXPECT_EQ(won["play"]["score"], 10 + 20 + 30 + 40) << "four squares broken by one blast";
}

TEST(Props, SquaresBombedBeforeAQuitStayGoneWhenTheGameResumes) {
    auto c = e2e::WriteLevels("bomb-resume",
                              {{7,
                                {"1/40 .    .    .    .    .    .    .    .", kEmpty, kEmpty, kEmpty, kEmpty,
                                 ".    .    .    .    1/40 .    .    .    1/40"}}},
                              1);
    auto first = e2e::Volley(
        c.dir, c.args,
        "wait 10\nset b 7\nset bombnum 1\nclick " + kButtons + "PropBomb\nwaitsec 2\nsnapshot\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    Lines before = Parse(first.out);
    ASSERT_EQ(before.snaps.size(), 1u) << first.out;
    EXPECT_EQ(Bricks(before.snaps[0]), 1) << before.snaps[0]["play"]["keysDim"];
    ASSERT_EQ(before.snaps[0]["play"]["slMoveNext"], 1);

    // Started without a level, the game resumes the saved one.
    const std::string resume = c.args.substr(c.args.find("--resource-dir"));
    auto second = e2e::Volley(c.dir, resume, "wait 10\nsnapshot\n");
    ASSERT_EQ(second.status, 0) << second.err;
    Lines after = Parse(second.out);
    ASSERT_EQ(after.snaps.size(), 1u) << second.out;
    EXPECT_EQ(after.snaps[0]["play"]["levelPlaying"], 7);
    EXPECT_EQ(Bricks(after.snaps[0]), 1) << after.snaps[0]["play"]["keysDim"];
    EXPECT_EQ(after.snaps[0]["play"]["score"], before.snaps[0]["play"]["score"]);
}

}  // namespace
