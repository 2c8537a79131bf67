// The end of a turn as a player meets it: an empty board with rows still to come keeps
// advancing, saving after each row, until a row with pieces is on the board; once the
// last row is in, advances go on without new pieces; winning an older level leaves the
// highest unlocked level where it was.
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

const char* const kSquare = ".    .    .    .    1/5  .    .    .    .";
const char* const kSides = "1/5  .    .    .    .    .    .    .    1/5";

std::string EveryFrame(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "wait 1\nsnapshot\n";
    return s;
}

std::vector<json> Snapshots(const std::string& out) {
    std::vector<json> snaps;
    for (const json& line : e2e::JsonLines(out))
        if (line.contains("play")) snaps.push_back(line);
    return snaps;
}

// Entries in a saved list text.
size_t Entries(const json& snapshot) {
    const std::string text = snapshot["prefs"]["h"];
    return static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1;
}

// A volley straight up that meets nothing: its one ball is back within two seconds.
const std::string kEmptyVolley = "wait 10\npress 0 2\nrelease 0 2\n";

}  // namespace

TEST(EndTurn, AnEmptyBoardWithRowsToComeAdvancesRowByRowSavingEachUntilPiecesArrive) {
    // Twelve rows: the first screen empty, then two more empty rows, then one square.
    std::vector<std::string> rows = {kSquare, kEmpty, kEmpty};
    for (int i = 0; i < 9; ++i) rows.push_back(kEmpty);
    auto c = e2e::WriteLevels("empty-board", {{7, rows}}, 1);
    auto run = e2e::Volley(c.dir, c.args, kEmptyVolley + EveryFrame(360));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto snaps = Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 360u) << run.out;
    // The first snapshot of each row the board has come down.
    std::vector<json> arrived;
    int rowsDown = 0;
    for (const json& s : snaps) {
        if (s["play"]["slMoveNext"].get<int>() > rowsDown) {
            rowsDown = s["play"]["slMoveNext"];
            arrived.push_back(s);
        }
    }
    ASSERT_EQ(arrived.size(), 3u) << "three rows down, then the square is on the board";
    for (size_t i = 0; i < arrived.size(); ++i) {
        EXPECT_EQ(arrived[i]["play"]["loaded"], 81 + 9 * static_cast<int>(i + 1)) << i;
        EXPECT_EQ(arrived[i]["prefs"]["j"], 1) << i;
        EXPECT_EQ(Entries(arrived[i]), 108u - 9 * (i + 1)) << i << ": saved at every row";
    }
    const json& last = snaps.back();
    EXPECT_EQ(last["play"]["slMoveNext"], 3) << "no advance once a piece is on the board";
    EXPECT_EQ(last["play"]["endTurn"], true);
    // About 0.3 s and a row's move (a third of a second) apart: well under a second each.
    EXPECT_LT(arrived[2]["time"].get<double>() - arrived[0]["time"].get<double>(), 2.0);
}

TEST(EndTurn, OnceTheLastRowIsInAdvancesGoOnWithoutNewPieces) {
    // Ten rows, the squares at the sides out of a straight volley's way, nothing near the
    // bottom: the tenth row enters after the first volley, nothing after the second.
    std::vector<std::string> rows(8, kSides);
    rows.push_back(kEmpty);
    rows.push_back(kEmpty);
    auto c = e2e::WriteLevels("last-row", {{7, rows}}, 1);
    const std::string turn = "press 0 2\nrelease 0 2\nwaitsec 4\nsnapshot\n";
    auto run = e2e::Volley(c.dir, c.args, "wait 10\n" + turn + turn + turn);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto snaps = Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 3u) << run.out;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(snaps[i]["play"]["slMoveNext"], i + 1) << i;
        EXPECT_EQ(snaps[i]["play"]["loaded"], 90) << i << ": every entry is in after the first advance";
    }
    EXPECT_EQ(snaps[2]["play"]["keysDim"], snaps[1]["play"]["keysDim"]) << "no piece came or went";
}

TEST(EndTurn, WinningAnOlderLevelLeavesTheHighestUnlockedLevel) {
    const struct { int unlocked, after; } cases[] = {{9, 9}, {7, 8}};
    for (const auto& k : cases) {
        auto c = e2e::WriteLevels("older-" + std::to_string(k.unlocked),
                                  {{7, {kEmpty, "1/3  .    .    .    .    .    .    .    ."}}}, 1);
        // The bomb takes the only square: the level is won at the end of the turn it causes.
        auto run = e2e::Volley(c.dir, c.args,
                               "wait 5\nset b " + std::to_string(k.unlocked) +
                                   "\nset bombnum 1\nwait 5\nclick Canvas/GroupShootBall/PropBomb\n"
                                   "waitsec 2\nsnapshot\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const auto snaps = Snapshots(run.out);
        ASSERT_EQ(snaps.size(), 1u) << run.out;
        EXPECT_EQ(snaps[0]["prefs"]["j"], 0) << k.unlocked << ": the level was won";
        EXPECT_EQ(snaps[0]["prefs"]["b"], k.after) << k.unlocked;
    }
}
