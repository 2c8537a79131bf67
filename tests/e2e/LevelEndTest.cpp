// A level played to its end, headless, as a player would: a square reaching the bottom
// offers the revive, its video pushes the board back up, a second loss opens the failed
// screen; a cleared board opens the complete screen with the buttons its stars call for.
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

// One strong square in the bottom row's corner, out of a straight volley's way.
const char* const kCornerSquare = "1/99 .    .    .    .    .    .    .    .";

using e2e::Lines;
// Splits the output into snapshots and answers to show, so the tests can look each kind up without
// counting lines across both.
Lines Parse(const std::string& out) {
    return e2e::SplitLines(out, "play");
}

// Level 7 from the given rows, a level 8 to go on to, and the stand-in's video mode.
e2e::CustomLevels Level(const std::string& name, const std::vector<std::string>& rows, int balls,
                        const char* videoMode) {
    // The levels go into an ordered map, so the run starts at 7, the lowest number. The ball table
    // covers levels 1 to 8, each with the same number of balls.
    return e2e::WriteLevels(name, {{7, rows}, {8, {kEmpty, kCornerSquare}}}, balls, videoMode);
}

// One volley straight up, and time for it to come back and the board to advance.
const std::string kTurn = "press 0 2\nrelease 0 2\nwaitsec 5\n";

// Finds the nth answer, counted from 0, for exactly this path; a child's path does not match its
// parent's. The result points into lines and is valid only as long as that is.
const json* Show(const Lines& lines, const std::string& path, size_t nth = 0) {
    // The path is compared first, so nth counts down on matches alone: with nth 1 the first match
    // lowers it to 0 and the second is returned.
    for (const json& s : lines.shows)
        if (s["path"] == path && nth-- == 0) return &s;
    return nullptr;
}

bool Active(const Lines& lines, const std::string& path, size_t nth = 0) {
    const json* s = Show(lines, path, nth);
    // An answer that is missing is recorded as a failure here and then reads as false, so
    // EXPECT_FALSE around this call cannot pass just because the script never asked.
    EXPECT_NE(s, nullptr) << path << " #" << nth;
    return s && (*s)["active"].get<bool>();
}

const std::string kRevive = "Canvas/PanelContinue";
const std::string kEnd = "Canvas/PanelEndgame";

// The square starts in the bottom row, so the first advance already loses. The script shows the
// revive panel three times, after the loss, after the video and after the second loss, and the
// checks pick these by the index 0, 1 and 2. The end panel is shown twice, after each loss.
TEST(LevelEnd, ALossOffersTheReviveItsVideoPushesTheBoardUpAndASecondLossFails) {
    auto c = Level("revive", {kEmpty, kCornerSquare}, 1, "succeed");
    std::string script = "wait 10\n" + kTurn + "snapshot\nshow " + kRevive + "\nshow " + kEnd + "\n";
    script += "click " + kRevive + "/ButtonContinue\nwaitsec 2\nsnapshot\nshow " + kRevive + "\n";
    // Four rows back up: four more turns bring the square down again.
    for (int i = 0; i < 4; ++i) script += kTurn;
    script += "wait 2\nsnapshot\nshow " + kRevive + "\nshow " + kEnd + "\nshow " + kEnd +
              "/ButReplay\nshow " + kEnd + "/ButNext\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    ASSERT_EQ(lines.snaps.size(), 3u) << run.out;

    EXPECT_TRUE(Active(lines, kRevive, 0)) << "the first loss offers the revive";
    EXPECT_FALSE(Active(lines, kEnd, 0));
    EXPECT_EQ(lines.snaps[0]["prefs"]["j"], 0) << "the bottom hit drops the saved game";
    // Kept as the base for the next check, which needs the difference and not the absolute row.
    const int moved = lines.snaps[0]["play"]["slMoveNext"];

    EXPECT_FALSE(Active(lines, kRevive, 1)) << "the watched video closes the panel";
    // The counter runs backwards by the four rows the board was pushed up; if it stood at 1, it is
    // now -3.
    EXPECT_EQ(lines.snaps[1]["play"]["slMoveNext"], moved - 4);
    EXPECT_EQ(lines.snaps[1]["prefs"]["j"], 1);

    EXPECT_FALSE(Active(lines, kRevive, 2)) << "no second revive";
    EXPECT_TRUE(Active(lines, kEnd, 1)) << "the second loss opens the failed screen at once";
    EXPECT_TRUE(Active(lines, kEnd + "/ButReplay"));
    EXPECT_FALSE(Active(lines, kEnd + "/ButNext"));
}

TEST(LevelEnd, AFailedVideoResumesTheCountdownWhereItStopped) {
    auto c = Level("revive-fail", {kEmpty, kCornerSquare}, 1, "fail");
    // The turn's wait of 5 s runs on after the loss, so part of the countdown is gone before the
    // first look, but it must not have run out.
    std::string script = "wait 10\n" + kTurn + "show " + kRevive + "/CountTime\n";
    // The button's fill is read one frame after the click and again a second later, which shows
    // whether the countdown is moving once the video has failed.
    script += "click " + kRevive + "/ButtonContinue\nwait 1\nshow " + kRevive + "/ImgTimeRun\n";
    script += "waitsec 1\nshow " + kRevive + "/ImgTimeRun\nshow " + kRevive + "/CountTime\n";
    // The rest of the countdown: the failed screen, the count at "0".
    script += "waitsec 6\nshow " + kRevive + "\nshow " + kEnd + "\nshow " + kEnd + "/ButReplay\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    const json* count = Show(lines, kRevive + "/CountTime");
    ASSERT_NE(count, nullptr) << run.out;
    // The text is a whole number of seconds; below 5 means the countdown had begun before the
    // video was asked for.
    const int shown = std::stoi((*count)["text"].get<std::string>());
    EXPECT_GE(shown, 0);
    EXPECT_LT(shown, 5);
    const json* clicked = Show(lines, kRevive + "/ImgTimeRun", 0);
    const json* later = Show(lines, kRevive + "/ImgTimeRun", 1);
    // Both are dereferenced next, so a missing answer has to stop the test here.
    ASSERT_TRUE(clicked && later);
    // The failed video comes at once: the second second of the countdown went by.
    EXPECT_NEAR((*clicked)["fill"].get<double>() - (*later)["fill"].get<double>(), 1.0 / 5, 0.02);
    // The wait of 6 s is longer than a whole countdown of 5 s, so it has run out without another
    // click and the failed screen has taken over.
    EXPECT_FALSE(Active(lines, kRevive));
    EXPECT_TRUE(Active(lines, kEnd));
    EXPECT_TRUE(Active(lines, kEnd + "/ButReplay"));
}

TEST(LevelEnd, AWinShowsTheButtonsItsStarsCallForAndKeepsTheBestStars) {
    // Four 1-squares stacked in the middle column and as many balls: one volley clears
    // them all. Fewer balls than squares need more turns, and fewer stars.
    const std::string one = ".    .    .    .    1/1  .    .    .    .";
    struct Case {
        int balls;
        int storedBefore;
        bool next, allstar, fullstarNext;
        int best;
    };
    // With 4 balls the win earns three stars over a stored 0, and the plain next button shows.
    // With 1 ball it earns fewer, so the two full-star buttons show instead, while the stored 3
    // must stay.
    const Case cases[] = {
        {4, 0, true, false, false, 3},
        {1, 3, false, true, true, 3},
    };
    for (const Case& k : cases) {
        const std::string name = std::to_string(k.balls) + " balls";
        auto c =
            Level("win" + std::to_string(k.balls), {kEmpty, one, one, one, one, kEmpty}, k.balls, "succeed");
        // The stored stars are set before play begins, so the win has an earlier result to be
        // compared with.
        std::string script = "set 7 " + std::to_string(k.storedBefore) + "\nwait 10\n";
        // Four turns allow one ball a square per turn. With 4 balls the first turn is enough, and
        // the end screen must still be up after the other three.
        for (int i = 0; i < 4; ++i) script += kTurn;
        script += "snapshot\n";
        // The empty suffix asks for the panel itself, the others for its children.
        for (const char* b : {"", "/ButNext", "/ButReplay", "/ButAllstar", "/ButFullstarNext", "/TxtStage"})
            script += "show " + kEnd + b + "\n";
        auto run = e2e::Volley(c.dir, c.args, script);
        ASSERT_EQ(run.status, 0) << run.err;
        Lines lines = Parse(run.out);
        ASSERT_EQ(lines.snaps.size(), 1u) << name << run.out;
        EXPECT_TRUE(Active(lines, kEnd)) << name;
        EXPECT_EQ(Active(lines, kEnd + "/ButNext"), k.next) << name;
        EXPECT_FALSE(Active(lines, kEnd + "/ButReplay")) << name;
        EXPECT_EQ(Active(lines, kEnd + "/ButAllstar"), k.allstar) << name;
        EXPECT_EQ(Active(lines, kEnd + "/ButFullstarNext"), k.fullstarNext) << name;
        EXPECT_EQ((*Show(lines, kEnd + "/TxtStage"))["text"], "关卡 - 7") << name;
        EXPECT_EQ(lines.snaps[0]["prefs"]["7"], k.best) << name << ": best stars never go down";
        EXPECT_EQ(lines.snaps[0]["prefs"]["b"], 8) << name;
    }
}

// Declines the revive to reach the failed screen, then takes the full-stars button there. Its
// video has to finish and the next level has to start within the one second before the snapshot,
// which is why level 8 must exist among the written levels.
TEST(LevelEnd, FullStarsThroughAVideoCountTheLossAsThreeStarsAndOpenTheNextLevel) {
    auto c = Level("fullstars", {kEmpty, kCornerSquare}, 1, "succeed");
    std::string script = "wait 10\n" + kTurn + "click " + kRevive + "/ButtonClose\nwaitsec 0.5\n";
    script += "show " + kEnd + "/ButAllstar\nclick " + kEnd + "/ButAllstar\nwaitsec 1\nsnapshot\nshow " +
              kEnd + "\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    ASSERT_EQ(lines.snaps.size(), 1u) << run.out;
    EXPECT_TRUE(Active(lines, kEnd + "/ButAllstar"));
    const json& snap = lines.snaps[0];
    // Level 7 was lost, so these three stars can have come from the video alone.
    EXPECT_EQ(snap["prefs"]["7"], 3);
    EXPECT_EQ(snap["prefs"]["b"], 8);
    EXPECT_EQ(snap["play"]["levelPlaying"], 8);
    EXPECT_FALSE(Active(lines, kEnd)) << "the next level is being played";
}

TEST(LevelEnd, AfterALossReplayPlaysTheLevelAgainAndCloseGoesToTheMenu) {
    struct Case {
        const char* button;
        int scene;
    };
    // Each button with the scene it must lead to: 1 is play, 2 the menu.
    const Case cases[] = {{"ButReplay", 1}, {"ButClose", 2}};
    for (const Case& k : cases) {
        auto c = Level(std::string("after-loss-") + k.button, {kEmpty, kCornerSquare}, 1, "succeed");
        std::string script = "wait 10\n" + kTurn + "click " + kRevive + "/ButtonClose\nwaitsec 0.5\n";
        script += "click " + kEnd + "/" + k.button + "\nwaitsec 1\nsnapshot\n";
        auto run = e2e::Volley(c.dir, c.args, script);
        ASSERT_EQ(run.status, 0) << k.button << run.err;
        auto lines = e2e::JsonLines(run.out);
        ASSERT_FALSE(lines.empty()) << k.button << run.out;
        // The snapshot is the script's last output; the check above keeps back() from being called
        // on an empty list.
        const json& snap = lines.back();
        EXPECT_EQ(snap["scene"], k.scene) << k.button;
        // The play fields are read just for the replay. The lost attempt had already moved the
        // board down, so a counter of 0 proves that the level started over.
        if (k.scene == 1) {
            EXPECT_EQ(snap["play"]["levelPlaying"], 7) << k.button;
            EXPECT_EQ(snap["play"]["slMoveNext"], 0) << k.button << ": a fresh attempt";
        }
    }
}

// The same key is pressed twice with different effects, so the panels are shown between the two
// presses, half a second after the first; the state after the second is told by the last snapshot.
TEST(LevelEnd, TheBackKeyDeclinesTheReviveAndThenLeavesTheFailedScreenForTheMenu) {
    auto c = Level("back-key", {kEmpty, kCornerSquare}, 1, "succeed");
    std::string script =
        "wait 10\n" + kTurn + "back\nwaitsec 0.5\nsnapshot\nshow " + kRevive + "\nshow " + kEnd;
    script += "\nback\nwaitsec 1\nsnapshot\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    ASSERT_EQ(lines.snaps.size(), 2u) << run.out;
    EXPECT_FALSE(Active(lines, kRevive)) << "back declines the revive";
    EXPECT_TRUE(Active(lines, kEnd)) << "and the failed screen opens";
    auto all = e2e::JsonLines(run.out);
    // Read from all output lines in order, since the last one is the snapshot taken after the
    // second press.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back()["scene"], 2) << "back on the level-end screen goes to the menu";
}

// The window reports the service heard, in order, as "show 101" and "close 101".
std::vector<std::string> WindowReports(const std::filesystem::path& dir) {
    // A log that is missing or empty yields an empty list, which then fails the caller's
    // comparison.
    std::vector<std::string> reports;
    std::ifstream in(dir / "service_events.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions turned off, a line that is not valid JSON comes back as discarded and is
        // skipped, as are events without a call.
        json event = json::parse(line, nullptr, false);
        if (event.is_discarded() || !event.contains("call")) continue;
        const std::string call = event["call"];
        // Other calls are passed over. An onGameWindowShow whose first argument is 101 becomes
        // "show 101".
        if (call == "onGameWindowShow" || call == "onGameWindowClose")
            reports.push_back(std::string(call == "onGameWindowShow" ? "show " : "close ") +
                              std::to_string(event["args"][0].get<int>()));
    }
    return reports;
}

// Nothing in the script closes the failed screen, so the close report has to come from the
// shutdown itself.
TEST(LevelEnd, QuittingWithTheScreenUpStillReportsItsClose) {
    auto c = Level("quit-on-end", {kEmpty, kCornerSquare}, 1, "fail");
    // A loss, the revive declined, the failed screen up; then the game is quit.
    std::string script = "wait 10\n" + kTurn + "click " + kRevive + "/ButtonClose\nwaitsec 0.5\nshow " + kEnd;
    script += "\nquit\n";
    auto run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    Lines lines = Parse(run.out);
    ASSERT_TRUE(Active(lines, kEnd));
    // Compares the whole list: a missing or doubled report, a wrong order or another window's
    // report would all fail.
    EXPECT_EQ(WindowReports(c.dir), (std::vector<std::string>{"show 101", "close 101"}));
    EXPECT_EQ(run.err.find("not loaded"), std::string::npos) << run.err;
}

}  // namespace
