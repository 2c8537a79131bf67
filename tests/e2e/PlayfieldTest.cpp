// The play field driven as a player would: by pointer and button, headless, reading the
// "play" section of the state snapshot. Small level files of the test's own come in
// through --resource-dir.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CustomLevels.h"
#include "VolleyProcess.h"

namespace {

using e2e::kEmpty;
using e2e::LevelText;

using nlohmann::json;

std::vector<json> Snapshots(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '{') continue;
        json parsed = json::parse(line, nullptr, false);
        if (!parsed.is_discarded() && parsed.contains("play")) lines.push_back(parsed);
    }
    return lines;
}

// One level (7 unless said) and its start balls.
e2e::CustomLevels CustomLevel(const std::string& name, const std::vector<std::string>& rows, int balls,
                              int level = 7) {
    return e2e::WriteLevels(name, {{level, rows}}, balls);
}

// "wait 1" and a snapshot, n times: one snapshot per frame.
std::string EveryFrame(int frames) {
    std::string s;
    for (int i = 0; i < frames; ++i) s += "wait 1\nsnapshot\n";
    return s;
}

const json& Play(const json& snapshot) {
    return snapshot["play"];
}

int Entry(const json& snapshot, int index) {
    return Play(snapshot)["keysDim"][index].get<int>();
}

// Board cell of row r (0 at the bottom) and column c (0 at the right).
int Cell(int r, int c) {
    return r * 9 + c;
}

}  // namespace

TEST(Playfield, AStraightVolleyFiresOneBallEveryFifthStepAndTheBoardAdvances) {
    // Level 1 with ten rows, the squares at the sides, out of a straight volley's way, and
    // the bottom of the first screen free, so that the advance loses nothing.
    std::vector<std::string> rows(8, "1/5  .    .    .    .    .    .    .    1/5");
    rows.push_back(kEmpty);
    rows.push_back(kEmpty);
    auto level = CustomLevel("volley", rows, 3, 1);
    auto& dir = level.dir;
    auto run = e2e::Volley(dir, level.args,
                           "wait 10\nsnapshot\n"
                           "press 0 2\nrelease 0 2\n" +
                               EveryFrame(40) + "waitsec 8\nsnapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = Snapshots(run.out);
    ASSERT_GT(snaps.size(), 40u) << run.out;

    const json& start = Play(snaps.front());
    EXPECT_EQ(start["levelPlaying"], 1);
    EXPECT_EQ(start["totalBall"], 3) << "level 1 starts with the first line of ball_starting";
    EXPECT_EQ(start["endTurn"], true);
    EXPECT_EQ(start["tutorial"], true);
    EXPECT_EQ(start["loaded"], 81);

    // The release is seen in the frame after "release"; balls leave in physics steps
    // after it, each more than 0.08 s after the one before.
    const double released = snaps.front()["time"].get<double>() + 2.0 / 60;
    std::vector<double> launches;
    int shot = 0;
    for (size_t i = 1; i + 1 < snaps.size(); ++i) {
        int now = Play(snaps[i])["ballShooted"];
        EXPECT_LE(now - shot, 1) << "two balls in one frame";
        if (now > shot) launches.push_back(snaps[i]["time"].get<double>());
        shot = now;
    }
    ASSERT_EQ(launches.size(), 3u);
    // The first step past 0.08 s after the release is at most a step later; a snapshot sees
    // it in the frame that ends after it.
    EXPECT_GT(launches[0] - released, 0.08 - 1.0 / 60);
    EXPECT_LT(launches[0] - released, 0.08 + 0.02 + 1.0 / 60);
    for (size_t i = 1; i < launches.size(); ++i) {
        EXPECT_GT(launches[i] - launches[i - 1], 0.08) << i;
        EXPECT_LT(launches[i] - launches[i - 1], 0.12 + 1.0 / 60) << i;
    }
    EXPECT_EQ(Play(snaps[20])["tutorial"], false) << "the first touch hides the tutorial";

    const json& after = Play(snaps.back());
    EXPECT_EQ(after["ballEnd"], true);
    EXPECT_EQ(after["endTurn"], true);
    EXPECT_EQ(after["slMoveNext"], 1);
    EXPECT_EQ(after["loaded"], 90) << "the next row entered";
    EXPECT_EQ(snaps.back()["prefs"]["j"], 1);
    EXPECT_EQ(snaps.back()["prefs"]["h"].get<std::string>().empty(), false);
}

TEST(Playfield, FourPiecesInOneVolleyScoreOneHundredAndTheStarsFollowTheMaximum) {
    // Four 1-squares stacked in the middle column; four balls straight up break one each.
    auto c =
        CustomLevel("score",
                    {kEmpty, kEmpty, kEmpty, kEmpty, ".    .    .    .    1/1  .    .    .    .",
                     ".    .    .    .    1/1  .    .    .    .", ".    .    .    .    1/1  .    .    .    .",
                     ".    .    .    .    1/1  .    .    .    .", kEmpty},
                    4);
    auto run = e2e::Volley(c.dir, c.args, "wait 10\nsnapshot\npress 0 2\nrelease 0 2\n" + EveryFrame(240));
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = Snapshots(run.out);
    ASSERT_FALSE(snaps.empty());
    // Four bricks: n = 4, maxScore = 10 + 20 + 30 + 40 = 100; the stars at 10, 70, 100.
    EXPECT_EQ(Play(snaps.front())["maxScore"], 100);
    std::vector<std::pair<int, int>> steps;  // (score, stars) at every change of score
    int last = 0;
    for (const json& s : snaps) {
        int score = Play(s)["score"];
        if (score != last) steps.emplace_back(score, Play(s)["star"].get<int>());
        last = score;
    }
    const std::vector<std::pair<int, int>> expected{{10, 1}, {30, 1}, {60, 1}, {100, 3}};
    EXPECT_EQ(steps, expected);
    // No brick left anywhere: the level is won at the end of the turn.
    const json& end = snaps.back();
    EXPECT_EQ(end["prefs"]["b"], 8);
    EXPECT_EQ(end["prefs"]["j"], 0);
}

TEST(Playfield, BombsClearTheirRowOrCrossAndLasersFireOncePerBall) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int balls;
        const char* aim;  // world point to press and release at
        int score;
        std::vector<int> cleared;  // entries that must be 0 after the turn
        std::vector<int> kept;     // entries whose piece must still stand
    };
    const std::string row2 = "1/9  1/9  1/9  1/9  7/1  1/9  1/9  1/9  1/9";
    const Case cases[] = {
        {"rowbomb",
         {kEmpty, kEmpty, kEmpty, "1/9  .    .    .    .    .    .    .    .", kEmpty, kEmpty, row2, kEmpty,
          kEmpty},
         1,
         "0 2",
         450,  // nine pieces in one volley: 10 + 20 + ... + 90
         {Cell(2, 0), Cell(2, 3), Cell(2, 4), Cell(2, 5), Cell(2, 8)},
         {Cell(5, 8)}},
        {"crossbomb",
         {kEmpty, kEmpty, kEmpty, kEmpty, ".    .    .    .    1/9  .    .    .    .",
          ".    .    .    .    1/9  .    .    .    .", "1/9  .    .    .    9/1  .    .    .    1/9", kEmpty,
          kEmpty},
         1,
         "0 2",
         150,  // five pieces
         {Cell(2, 0), Cell(2, 4), Cell(2, 8), Cell(3, 4), Cell(4, 4)},
         {}},
    };
    for (const Case& k : cases) {
        auto c = CustomLevel(k.name, k.rows, k.balls);
        auto run = e2e::Volley(
            c.dir, c.args,
            std::string("wait 10\npress ") + k.aim + "\nrelease " + k.aim + "\nwaitsec 6\nsnapshot\n");
        ASSERT_EQ(run.status, 0) << k.name << run.err;
        auto snaps = Snapshots(run.out);
        ASSERT_FALSE(snaps.empty()) << k.name;
        const json& end = snaps.back();
        EXPECT_EQ(Play(end)["score"], k.score) << k.name;
        // Entries index the level from the bottom row of the first screen.
        for (int e : k.cleared) EXPECT_EQ(Entry(end, e), 0) << k.name << " entry " << e;
        for (int e : k.kept) EXPECT_EQ(Entry(end, e), 1) << k.name << " entry " << e;
    }
}

TEST(Playfield, ALaserTouchedByThreeBallsFiresThreeTimesAndIsGoneAfterTheTurn) {
    // A row laser in the bottom-right cell, aimed at so that each ball crosses it once on
    // its way to the right wall; its beams hit the square at the other end of the row.
    auto c = CustomLevel(
        "laser",
        {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, "1/9  .    .    .    .    .    .    .    .",
         "1/5  .    .    .    .    .    .    .    18"},
        3);
    auto run =
        e2e::Volley(c.dir, c.args, "wait 10\npress 4.2 -3.61\nrelease 4.2 -3.61\nwaitsec 8\nsnapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = Snapshots(run.out);
    ASSERT_FALSE(snaps.empty());
    const json& end = snaps.back();
    EXPECT_EQ(Play(end)["valuesDim"][Cell(0, 8)], 2) << "three beams took three hits";
    EXPECT_EQ(Entry(end, Cell(0, 0)), 0) << "the touched laser left the board at the end of the turn";
    EXPECT_EQ(Play(end)["slMoveNext"], 1);
}

TEST(Playfield, TheComeBackButtonStopsTheVolleyAndTheTurnEndsWhenTheFiredBallsAreIn) {
    auto c = CustomLevel("comeback",
                         {kEmpty, kEmpty, kEmpty, kEmpty, "1/50 .    .    .    .    .    .    .    .", kEmpty,
                          kEmpty, kEmpty, kEmpty},
                         30);
    auto run = e2e::Volley(c.dir, c.args,
                           "wait 10\npress 0 2\nrelease 0 2\nwaitsec 0.45\n"
                           "click Canvas/GroupBallComeBack/ButtonBallComeBack\n" +
                               EveryFrame(3) + "waitsec 4\nsnapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = Snapshots(run.out);
    ASSERT_GE(snaps.size(), 4u);
    const int fired = Play(snaps.front())["ballShooted"];
    EXPECT_GT(fired, 0);
    EXPECT_LT(fired, 30);
    EXPECT_EQ(Play(snaps.front())["shotBall"], false);
    const json& end = Play(snaps.back());
    EXPECT_EQ(end["ballShooted"], fired) << "no ball left after the button";
    EXPECT_EQ(end["ballEnd"], true);
    EXPECT_EQ(end["slMoveNext"], 1);
    EXPECT_EQ(end["endTurn"], true);
}

TEST(Playfield, TheAimLineBouncesOffTheTopWallAndFreezesTowardsTheHorizon) {
    auto c = CustomLevel("aim",
                         {kEmpty, kEmpty, kEmpty, kEmpty, "1/3  .    .    .    .    .    .    .    .", kEmpty,
                          kEmpty, kEmpty, kEmpty},
                         3);
    auto run = e2e::Volley(c.dir, c.args,
                           "wait 10\npress 0 2\nwait 1\nsnapshot\n"
                           "drag 4.5 -5\nwait 1\nsnapshot\n"
                           "drag -2 3\nwait 1\nsnapshot\n"
                           "drag -2.2 3.1\nwait 1\nsnapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 4u) << run.out;

    const json& up = Play(snaps[0]);
    ASSERT_EQ(up["down"], true);
    EXPECT_EQ(up["aimLine1"]["on"], true);
    EXPECT_NEAR(up["aimLine1"]["end"][0].get<double>(), 0, 1e-3);
    EXPECT_NEAR(up["aimLine1"]["end"][1].get<double>(), 5.3, 0.02)
        << "the first segment ends on the top wall";
    EXPECT_NEAR(up["aimLine2"]["end"][0].get<double>(), 0, 1e-3) << "and comes straight back down";
    EXPECT_LT(up["aimLine2"]["end"][1].get<double>(), -5);

    const json& low = Play(snaps[1]);
    EXPECT_LE(low["aimLine1"]["end"][1].get<double>(), -4.8) << "this aim meets the wall low";
    const json& held = Play(snaps[2]);
    EXPECT_EQ(held["aimLine1"], low["aimLine1"]) << "the preview is frozen";
    EXPECT_EQ(held["direction"], low["direction"]);
    const json& back = Play(snaps[3]);
    EXPECT_LT(back["aimLine1"]["end"][0].get<double>(), 0)
        << "back above the floor, it follows the finger again";
}

// Level 2's four balls called back half a second into the volley, none home yet: the
// count reads the four there are, and the next volley fires four.
TEST(Playfield, ARecallEarlyInTheVolleyCountsEachBallOnce) {
    auto dir = e2e::FreshDir("recall-count");
    const std::string recall =
        "press 0 2\nrelease 0 2\nwaitsec 0.5\nclick Canvas/GroupBallComeBack/ButtonBallComeBack\n";
    auto run =
        e2e::Volley(dir, "--level 2",
                    "wait 90\n" + recall + "waitsec 4\nsnapshot\nshow BallImageStart/TxtSllBallStart\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 1u) << run.out;
    EXPECT_EQ(snaps[0]["play"]["totalBall"], 4);
    EXPECT_TRUE(snaps[0]["play"]["endTurn"].get<bool>());
    EXPECT_EQ(snaps[0]["ball"]["ballEndShow"], 4) << "x5 with four balls";
    const auto shows = e2e::SplitLines(run.out, "play").shows;
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["text"], "x4");
}
