// The saved game through the real binary: play, quit, start again in the same data folder
// and find the attempt as it was left. Levels of the test's own come in through
// --resource-dir.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "VolleyProcess.h"

namespace {

using nlohmann::json;

std::vector<json> Snapshots(const std::string& out) {
    std::vector<json> snaps;
    for (json& line : e2e::JsonLines(out))
        if (line.contains("play")) snaps.push_back(std::move(line));
    return snaps;
}

// Level 1: a 1-square in the middle column (the first ball breaks it), a 9-square above
// it, and squares at both sides that keep the level going. Level 2: squares at the sides.
// Ten rows each, so a row enters at the first advance.
struct Game {
    std::filesystem::path dir;
    std::string resources;

    explicit Game(const std::string& name) : dir(e2e::FreshDir("save-" + name)) {
        std::filesystem::create_directories(dir / "levels");
        std::string keys1, values1, keys2, values2;
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 9; ++c) {
                const bool last = r == 9 && c == 8;
                const bool side = (c == 0 || c == 8) && r < 9;     // nothing in the bottom row
                const bool middle = c == 4 && (r == 8 || r == 6);  // rows 1 and 3 from the bottom
                keys1 += std::string(side || middle ? "1" : "0") + (last ? "" : ",");
                values1 += std::string(side ? "5" : r == 8 ? "1" : r == 6 ? "9" : "0") + (last ? "" : ",");
                keys2 += std::string(side ? "1" : "0") + (last ? "" : ",");
                values2 += std::string(side ? "3" : "0") + (last ? "" : ",");
            }
        }
        std::ofstream(dir / "levels" / "mapdata1") << keys1 << ".\n" << values1;
        std::ofstream(dir / "levels" / "mapdata2") << keys2 << ".\n" << values2;
        std::ofstream(dir / "levels" / "ball_starting") << "3\n4\n";
        resources = " --resource-dir '" + (dir / "levels").string() + "'";
    }

    ~Game() { std::filesystem::remove_all(dir); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    e2e::Run Start(const std::string& args, const std::string& script) const {
        return e2e::Volley(dir, args + resources, script);
    }
};

const json& Play(const json& snapshot) {
    return snapshot["play"];
}

std::vector<int> From(const json& list, size_t first) {
    std::vector<int> out;
    for (size_t i = first; i < list.size(); ++i) out.push_back(list[i].get<int>());
    return out;
}

TEST(SaveResume, AVolleyPlayedThenQuitResumesWithItsBoardScoreAndBalls) {
    Game game("volley");
    auto first = game.Start("--level 1", "wait 10\npress 0 2\nrelease 0 2\nwaitsec 8\nsnapshot\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    auto before = Snapshots(first.out);
    ASSERT_EQ(before.size(), 1u) << first.out;
    const json& left = Play(before[0]);
    ASSERT_EQ(left["slMoveNext"], 1) << "the turn ended and the board advanced";
    ASSERT_GT(left["score"].get<int>(), 0) << "the middle square broke";

    // Started again without choosing a level: the game in progress comes back.
    auto second = game.Start("", "wait 10\nsnapshot\nquit\n");
    ASSERT_EQ(second.status, 0) << second.err;
    auto after = Snapshots(second.out);
    ASSERT_EQ(after.size(), 1u) << second.out;
    const json& resumed = Play(after[0]);
    EXPECT_EQ(resumed["levelPlaying"], 1);
    EXPECT_EQ(resumed["score"], left["score"]);
    EXPECT_EQ(resumed["totalBall"], left["totalBall"]);
    EXPECT_EQ(resumed["posBallFirst"], left["posBallFirst"]);
    EXPECT_EQ(resumed["slMoveNext"], 0);
    EXPECT_EQ(resumed["star"], left["star"]);
    // The row at the bottom of the board became row 0; the row below it is gone.
    EXPECT_EQ(From(resumed["keysDim"], 0), From(left["keysDim"], 9));
    EXPECT_EQ(From(resumed["valuesDim"], 0), From(left["valuesDim"], 9));
    EXPECT_EQ(after[0]["prefs"]["j"], 1);

    // Started again on the same level by number: it resumes too.
    auto third = game.Start("--level 1", "wait 10\nsnapshot\nquit\n");
    auto again = Snapshots(third.out);
    ASSERT_EQ(again.size(), 1u) << third.err;
    EXPECT_EQ(Play(again[0])["score"], left["score"]);
    EXPECT_EQ(Play(again[0])["keysDim"], resumed["keysDim"]);
}

TEST(SaveResume, TheRemoteBallBonusIsAddedAtEveryStartAndResume) {
    Game game("bonus");
    std::ofstream(game.dir / "remote_settings.json") << R"({"ball_bonus": 2})";
    int expected = 3 + 2;  // level 1 starts with 3 balls
    for (int run = 0; run < 3; ++run) {
        auto r = game.Start(run == 0 ? "--level 1" : "", "wait 10\nsnapshot\nquit\n");
        auto snaps = Snapshots(r.out);
        ASSERT_EQ(snaps.size(), 1u) << r.err;
        EXPECT_EQ(Play(snaps[0])["totalBall"], expected) << "run " << run;
        EXPECT_EQ(snaps[0]["prefs"]["f"], expected) << "run " << run << ": the count with the bonus is saved";
        expected += 2;
    }
}

TEST(SaveResume, StartingAnOlderLevelOverwritesTheSaveOfTheFrontier) {
    Game game("older");
    // Level 2 is the frontier; an advance there leaves a save worth resuming.
    auto first = game.Start("--level 1", "set b 2\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    auto frontier = game.Start("", "wait 10\nsnapshot\npress 0 2\nrelease 0 2\nwaitsec 8\nsnapshot\nquit\n");
    auto played = Snapshots(frontier.out);
    ASSERT_EQ(played.size(), 2u) << frontier.err;
    ASSERT_EQ(Play(played[1])["levelPlaying"], 2);
    ASSERT_EQ(Play(played[1])["slMoveNext"], 1);
    const json freshFrontier = Play(played[0])["keysDim"];

    auto older = game.Start("--level 1", "wait 10\nsnapshot\nquit\n");
    auto o = Snapshots(older.out);
    ASSERT_EQ(o.size(), 1u) << older.err;
    EXPECT_EQ(Play(o[0])["levelPlaying"], 1);
    EXPECT_EQ(Play(o[0])["score"], 0);
    EXPECT_EQ(o[0]["prefs"]["e"], 1);
    EXPECT_EQ(o[0]["prefs"]["o"], 1);
    EXPECT_EQ(o[0]["prefs"]["b"], 2);

    // Back on the frontier level, it starts afresh: the save is the older level's now.
    auto back = game.Start("--level 2", "wait 10\nsnapshot\nquit\n");
    auto b = Snapshots(back.out);
    ASSERT_EQ(b.size(), 1u) << back.err;
    EXPECT_EQ(Play(b[0])["levelPlaying"], 2);
    EXPECT_EQ(Play(b[0])["slMoveNext"], 0);
    EXPECT_EQ(Play(b[0])["keysDim"], freshFrontier);
}

TEST(SaveResume, ADamagedSaveStartsTheLevelAfreshAndKeepsProgress) {
    struct Case {
        const char* name;
        const char* damage;  // a script line that damages the save
    };
    const Case cases[] = {
        {"lengths", "set i 5,5"},
        {"number", "set h 1,x,1"},
    };
    for (const Case& c : cases) {
        Game game(c.name);
        auto first = game.Start("--level 1",
                                std::string("wait 10\nsnapshot\nset b 4\nset 2 3\n") + c.damage + "\nquit\n");
        auto fresh = Snapshots(first.out);
        ASSERT_EQ(fresh.size(), 1u) << first.err;

        auto second = game.Start("", "wait 10\nsnapshot\nquit\n");
        ASSERT_EQ(second.status, 0) << c.name << second.err;
        auto snaps = Snapshots(second.out);
        ASSERT_EQ(snaps.size(), 1u) << c.name << second.err;
        EXPECT_EQ(Play(snaps[0])["levelPlaying"], 1) << c.name;
        EXPECT_EQ(Play(snaps[0])["keysDim"], Play(fresh[0])["keysDim"]) << c.name << ": the level's own data";
        EXPECT_EQ(Play(snaps[0])["score"], 0) << c.name;
        EXPECT_EQ(snaps[0]["prefs"]["b"], 4) << c.name;
        EXPECT_EQ(snaps[0]["prefs"]["2"], 3) << c.name;
        EXPECT_EQ(snaps[0]["prefs"]["j"], 1) << c.name;
        size_t lines = 0;
        for (size_t at = second.err.find("cannot be resumed"); at != std::string::npos;
             at = second.err.find("cannot be resumed", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << c.name << second.err;
    }
}

TEST(SaveResume, QuittingRightAfterTheLastBrickBrokeRecordsTheLevelAsPassed) {
    Game game("lastbrick");
    // Level 3 of the test's own: one 1-square at the top, straight above the launch point, nothing else.
    std::string keys, values;
    for (int cell = 80; cell >= 0; --cell) {
        keys += std::string(cell == 76 ? "1" : "0") + (cell > 0 ? "," : "");
        values += std::string(cell == 76 ? "1" : "0") + (cell > 0 ? "," : "");
    }
    std::ofstream(game.dir / "levels" / "mapdata3") << keys << ".\n" << values;
    std::ofstream(game.dir / "levels" / "ball_starting") << "3\n4\n1\n";
    auto first = game.Start(
        "--level 3", "set b 3\nwait 10\npress 0 2\nrelease 0 2\n" + std::string("wait 50\nsnapshot\nquit\n"));
    ASSERT_EQ(first.status, 0) << first.err;
    auto snaps = Snapshots(first.out);
    ASSERT_EQ(snaps.size(), 1u) << first.err;
    ASSERT_EQ(Play(snaps[0])["score"], 10) << "the square broke";
    ASSERT_EQ(Play(snaps[0])["endTurn"], false) << "the turn had not ended yet";
    ASSERT_EQ(snaps[0]["prefs"]["b"], 3);

    // Read back from the store in a new run, before the play scene is up.
    auto second = game.Start("", "wait 2\nsnapshot\nquit\n");
    auto lines = e2e::JsonLines(second.out);
    ASSERT_EQ(lines.size(), 1u) << second.err;
    EXPECT_EQ(lines[0]["prefs"]["b"], 4) << "the level counts as passed";
    EXPECT_EQ(lines[0]["prefs"]["j"], 0) << "and is no game in progress";
    EXPECT_EQ(lines[0]["prefs"]["3"], 1) << "its star is stored";
}

}  // namespace
