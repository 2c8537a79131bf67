// The shell's screens end to end: the level map, the sound switch shared by the pause
// panel and the menu settings, the help pages, the replay, the screen shapes, the window
// reports to the service, and the R key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CustomLevels.h"
#include "ShellFlow.h"
#include "VolleyProcess.h"

using nlohmann::json;

namespace {

// From the menu: a preference written, then the menu scene reloaded so it reads it.
std::string MenuWith(const std::string& preferences) {
    // The argument must be whole script lines: without its closing newline, key R would run on
    // into the last value. It comes after kInPlay because the first play itself writes b, and a
    // value set earlier could be changed by it.
    return e2e::kInPlay + e2e::kToMenu + preferences + "key R\nwait 5\n";
}

}  // namespace

// The expected locks and frontier follow from b alone. With b = 7, levels 1 to 7 are open, 7 is
// the frontier, and 8 onwards are locked.
TEST(ShellLevelMap, CellsShowTheirLevelLockStarsAndFrontier) {
    struct Case {
        const char* name;
        std::string prefs;
        int unlocked;
        // Rows hold five levels and count from 0, so level 12 is in row 2 and level 7 in row 1; in
        // both cases the map opens one row before the frontier's.
        int firstRow;
    };
    // The first case has to set b back to 0, since the way to the menu goes through play, which
    // has already opened level 1. No level equals 0, so no cell may be the frontier.
    const Case cases[] = {
        {"a fresh install: everything locked, the map at its start", "set b 0\n", 0, 0},
        {"b = 7", "set b 7\nset 3 2\n", 7, 0},
        {"b = 12 opens at row 1", "set b 12\n", 12, 1},
    };
    for (const Case& c : cases) {
        e2e::Run run = e2e::Volley(e2e::FreshDir("map"), "", MenuWith(c.prefs) + "snapshot\n");
        ASSERT_EQ(run.status, 0) << c.name << run.err;
        auto snaps = e2e::Snapshots(run.out);
        ASSERT_EQ(snaps.size(), 1u) << c.name;
        const json& snap = snaps[0];
        ASSERT_EQ(snap["scene"], 2) << c.name;
        EXPECT_EQ(snap["shell"]["map"]["firstVisibleRow"], c.firstRow) << c.name;
        for (const auto& row : snap["shell"]["map"]["rows"])
            for (const auto& cell : row["cells"]) {
                const int level = cell["level"];
                const bool open = level <= c.unlocked;
                EXPECT_EQ(cell["locked"], !open) << c.name << ": level " << level;
                EXPECT_EQ(cell["tappable"], open) << c.name << ": level " << level;
                EXPECT_EQ(cell["frontier"], level == c.unlocked) << c.name << ": level " << level;
                if (!open) {
                    EXPECT_EQ(cell["stars"], 0) << c.name << ": level " << level;
                }
            }
    }
    // Row 1 runs right to left; stored stars light as many, an open level never played none.
    e2e::Run run = e2e::Volley(e2e::FreshDir("map-stars"), "", MenuWith("set b 7\nset 3 2\n") + "snapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // This is a copy, because the vector from Snapshots is gone at the end of the statement and a
    // reference into it would dangle. at(0) throws when no snapshot was printed, which fails the
    // test instead of reading past the end.
    const json snap = e2e::Snapshots(run.out).at(0);
    EXPECT_EQ(e2e::MapRow(snap, 0), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(e2e::MapRow(snap, 1), (std::vector<int>{10, 9, 8, 7, 6}));
    EXPECT_EQ(e2e::MapCell(snap, 3)["stars"], 2);
    EXPECT_EQ(e2e::MapCell(snap, 4)["stars"], 0);
    EXPECT_EQ(e2e::MapCell(snap, 7)["frontier"], true);
}

TEST(ShellLevelMap, AfterTheFirstPlayLevelOneIsOpenAndHighlighted) {
    e2e::Run run = e2e::Volley(e2e::FreshDir("map-first"), "", e2e::kInPlay + e2e::kToMenu + "snapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const json snap = e2e::Snapshots(run.out).at(0);
    EXPECT_EQ(snap["prefs"]["b"], 1);
    EXPECT_EQ(e2e::MapCell(snap, 1)["frontier"], true);
    EXPECT_EQ(e2e::MapCell(snap, 1)["tappable"], true);
    EXPECT_EQ(e2e::MapCell(snap, 2)["locked"], true);
    // All 500 levels: 100 rows, but only the rows in view are built.
    EXPECT_EQ(snap["shell"]["map"]["rowCount"], 100);
    EXPECT_LE(snap["shell"]["map"]["rowObjects"], 10);
}

// Two runs with b = 12: the first drags the map and compares its rows before and after, the second
// starts on an unscrolled map and taps a cell. They are apart because the tap needs row 1, which
// the scroll takes out of view.
TEST(ShellLevelMap, ScrollingReusesTheRowsAndATapStartsThatLevel) {
    // Drag the map up by 700 pixels in small steps.
    std::string script = MenuWith("set b 12\n") + "snapshot\npress screen 270 800\n";
    for (int y = 780; y >= 100; y -= 20) script += "drag screen 270 " + std::to_string(y) + "\n";
    script += "release screen 270 100\nwait 30\nsnapshot\n";
    e2e::Run run = e2e::Volley(e2e::FreshDir("map-scroll"), "", script);
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = e2e::Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 2u) << run.out;
    const int before = snaps[0]["shell"]["map"]["firstVisibleRow"];
    const int after = snaps[1]["shell"]["map"]["firstVisibleRow"];
    // With b = 12 the map opens at row 1, so the first row in view must now be 5 or later.
    EXPECT_GT(after, before + 3) << "the map scrolled down several rows";
    EXPECT_EQ(snaps[1]["shell"]["map"]["rowObjects"], snaps[0]["shell"]["map"]["rowObjects"])
        << "no row object is made while scrolling";
    EXPECT_EQ(snaps[1]["shell"]["map"]["rows"].size(), snaps[0]["shell"]["map"]["rows"].size());
    EXPECT_EQ(snaps[1]["shell"]["map"]["rows"][0]["row"], after)
        << "the rows in use start at the first in view";

    // With b = 12 row 3 (20 ... 16) is locked; row 1's second cell from the left is level 9.
    script = MenuWith("set b 12\n") + "show LevelMap/Content/00003/Slot0/Cell\n" +
             "click LevelMap/Content/00001/Slot1/Cell\nsnapshot\nwait 60\nsnapshot\n";
    run = e2e::Volley(e2e::FreshDir("map-tap"), "", script);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const json& line : e2e::JsonLines(run.out))
        if (line.contains("path")) {
            EXPECT_EQ(line["interactable"], false) << "a locked cell cannot be tapped";
        }
    snaps = e2e::Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_TRUE(e2e::PanelOpen(snaps[0], "PanelLoading")) << "the loading panel covers the menu";
    EXPECT_EQ(snaps[1]["scene"], 1);
    EXPECT_EQ(snaps[1]["play"]["levelPlaying"], 9);
}

// The sound is switched off in the pause panel, read in the menu's settings and switched on there,
// which shows that both screens use one setting. Two more runs in the same folder then check that
// the off state is not carried over to the next start.
TEST(ShellPause, SoundSwitchIsSharedWithTheMenuAndOnAgainAfterARestart) {
    const std::string script =
        e2e::kInPlay + "back\nclick PanelPause/ButSound\nshow PanelPause/ButSound/TextSound\n" +
        "click PanelPause/ButtonMenu\nclick PanelBackToMenu/ButYes\nwait 10\n" +
        "click ButtonSetting\nwait 60\nshow PanelSetting/Box/ButtonSound/TextSound\nsnapshot\n" +
        "click PanelSetting/Box/ButtonSound\nshow PanelSetting/Box/ButtonSound/TextSound\n" +
        "click PanelSetting/Box/ButtonClose\nwait 60\nsnapshot\n";
    const auto dir = e2e::FreshDir("sound");
    e2e::Run run = e2e::Volley(dir, "", script);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> labels;
    for (const json& line : e2e::JsonLines(run.out))
        if (line.contains("path")) labels.push_back(line["text"]);
    // The labels come in the order of the three show steps: the pause panel after its click, the
    // settings before theirs, the settings after it. The pause panel's text has two spaces in it
    // and is compared exactly.
    EXPECT_EQ(labels, (std::vector<std::string>{"音效  关", "Sound Off", "Sound On"}));
    auto snaps = e2e::Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0]["shell"]["sound"], false);
    EXPECT_TRUE(e2e::PanelOpen(snaps[0], "PanelSetting"));
    EXPECT_FALSE(e2e::PanelOpen(snaps[1], "PanelSetting")) << "slid out and switched off";

    // Off when the program ends; on at the next start.
    run = e2e::Volley(dir, "", e2e::kInPlay + "back\nclick PanelPause/ButSound\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    run = e2e::Volley(dir, "", e2e::kInPlay + "snapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(e2e::Snapshots(run.out).at(0)["shell"]["sound"], true);
}

// Page 1 plus eight clicks on Next is page 9, the last; one click on Previous gives page 8. The
// three stops cover both ends, where one button is off, and a page in between with both on.
TEST(ShellPause, HelpPagesStepForwardAndBack) {
    std::string script = e2e::kInPlay + "back\nclick PanelPause/ButHowtoPlay\nwait 1\n";
    // One probe of a page gives three answers in this order: text, previous button, next button.
    // The checks below rely on it when they read shows[3 * i] to shows[3 * i + 2].
    const std::string page =
        "show PanelHowtoPlay/TxtPage\nshow PanelHowtoPlay/ButPrevious\nshow PanelHowtoPlay/ButNext\n";
    script += page;
    for (int i = 0; i < 8; ++i) script += "click PanelHowtoPlay/ButNext\nwait 1\n";
    script += page + "click PanelHowtoPlay/ButPrevious\nwait 1\n" + page + "snapshot\n";
    e2e::Run run = e2e::Volley(e2e::FreshDir("help"), "", script);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<json> shows;
    for (const json& line : e2e::JsonLines(run.out))
        if (line.contains("path")) shows.push_back(line);
    ASSERT_EQ(shows.size(), 9u);
    const struct {
        const char* text;
        bool previous, next;
    } expected[] = {{"1/9", false, true}, {"9/9", true, false}, {"8/9", true, true}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shows[3 * i]["text"], expected[i].text);
        EXPECT_EQ(shows[3 * i + 1]["active"], expected[i].previous) << expected[i].text;
        EXPECT_EQ(shows[3 * i + 2]["active"], expected[i].next) << expected[i].text;
    }
    EXPECT_EQ(e2e::Snapshots(run.out).at(0)["shell"]["helpPage"], 8);
}

// The pictures' numbers are texts in the game's font over the picture, page by page: the
// squares' numbers on page 3, the score on page 7, nothing left over from a page before.
TEST(ShellPause, HelpPagesWriteTheirNumbersInTheGamesFont) {
    // These are asked for twice, on page 3 after two clicks and on page 7 after four more, which
    // gives the six answers expected below.
    const std::string numbers =
        "show PanelHowtoPlay/Numbers/Number1\nshow PanelHowtoPlay/Numbers/Number2\n"
        "show PanelHowtoPlay/Numbers/Number3\n";
    std::string script = e2e::kInPlay + "back\nclick PanelPause/ButHowtoPlay\nwait 1\n";
    script += "click PanelHowtoPlay/ButNext\nclick PanelHowtoPlay/ButNext\nwait 1\n" + numbers;
    for (int i = 0; i < 4; ++i) script += "click PanelHowtoPlay/ButNext\n";
    script += "wait 1\n" + numbers;
    e2e::Run run = e2e::Volley(e2e::FreshDir("help_numbers"), "", script);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<json> shows;
    for (const json& line : e2e::JsonLines(run.out))
        if (line.contains("path")) shows.push_back(line);
    ASSERT_EQ(shows.size(), 6u);
    // The first three belong to page 3, the last three to page 7. Number2 reads 2 on page 3 and
    // must be off on page 7, which is the check for leftovers.
    const struct {
        const char* text;  // null: switched off
    } expected[] = {{"3"}, {"2"}, {nullptr}, {"1280"}, {nullptr}, {nullptr}};
    for (size_t i = 0; i < shows.size(); ++i) {
        ASSERT_EQ(shows[i]["found"], true) << shows[i].dump();
        if (!expected[i].text) {
            EXPECT_EQ(shows[i]["active"], false) << shows[i].dump();
            continue;
        }
        EXPECT_EQ(shows[i]["text"], expected[i].text);
        EXPECT_EQ(shows[i]["visible"], true) << shows[i].dump();
    }
}

// The revive is taken once before the replay, so finding it offered at the second loss shows that
// the replay resets it. The snapshot stands between the replay and the second turn, where score,
// balls, time and back-key status must be those of a new start.
TEST(ShellPause, ReplayRestartsWithTheStartBallsAndOffersTheReviveAgain) {
    const char* bottom = "1/99 .    .    .    .    .    .    .    .";
    auto c = e2e::WriteLevels("replay", {{3, {e2e::kEmpty, bottom}}}, 2, "succeed");
    const std::string turn = "press 0 2\nrelease 0 2\nwaitsec 5\n";
    std::string script = "wait 10\n" + turn + "show Canvas/PanelContinue\n";
    script += "click Canvas/PanelContinue/ButtonContinue\nwaitsec 2\n";
    script += "back\nclick PanelPause/ButRetry\nclick PanelBackToRetry/ButYes\nwait 10\nsnapshot\n";
    script += turn + "show Canvas/PanelContinue\n";
    e2e::Run run = e2e::Volley(c.dir, c.args, script);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<json> shows;
    for (const json& line : e2e::JsonLines(run.out))
        if (line.contains("path")) shows.push_back(line);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_TRUE(shows[0]["active"]) << "the first loss offers the revive";
    EXPECT_TRUE(shows[1]["active"]) << "after a replay the revive is offered again";
    const json snap = e2e::Snapshots(run.out).at(0);
    EXPECT_EQ(snap["play"]["levelPlaying"], 3);
    EXPECT_EQ(snap["play"]["totalBall"], 2) << "the level's start balls";
    EXPECT_EQ(snap["play"]["score"], 0);
    EXPECT_EQ(snap["shell"]["backGame"], 0);
    EXPECT_EQ(snap["shell"]["timeScale"], 1);
    EXPECT_FALSE(e2e::PanelOpen(snap, "PanelPause"));
    EXPECT_FALSE(e2e::PanelOpen(snap, "PanelBackToRetry"));
}

TEST(ShellScreen, TallScreensKeepTheBoardAndTheHudInView) {
    struct Case {
        const char* size;
        int w, h;
        float cameraSize;
        // True only for screens taller than 2:1. 2160 / 1080 is exactly 2 and does not count; 2340
        // / 1080 is about 2.17 and does.
        bool topBandMoved;
    };
    const Case cases[] = {
        {"1080x1920", 1080, 1920, 5.15f * 1920 / 1080, false},  // 9:16: the scene's size shows 5.006
        {"1080x2340", 1080, 2340, 5.15f * 2340 / 1080, true},   // 9:19.5
        {"1080x2520", 1080, 2520, 5.15f * 2520 / 1080, true},   // 9:21
        {"1080x2160", 1080, 2160, 5.15f * 2160 / 1080, false},  // exactly 2:1: the band stays
        {"1080x2400", 1080, 2400, 5.15f * 2400 / 1080, true},
        {"1536x2048", 1536, 2048, 8.9f, false},  // 3:4: wide enough as built
    };
    for (const Case& c : cases) {
        e2e::Run run = e2e::Volley(e2e::FreshDir("screen"), std::string("--screen ") + c.size,
                                   e2e::kInPlay + "snapshot\n");
        ASSERT_EQ(run.status, 0) << c.size << run.err;
        const json screen = e2e::Snapshots(run.out).at(0)["shell"]["screen"];
        EXPECT_EQ(screen["width"], c.w) << c.size;
        EXPECT_EQ(screen["height"], c.h) << c.size;
        EXPECT_NEAR(screen["cameraSize"].get<float>(), c.cameraSize, 1e-3f) << c.size;
        // The board is 2 x 4.75 wide inside its walls, which are 0.3 thick: the whole field
        // with its walls' outer edges and a margin, 5.15 either side, is in view.
        const json world = screen["visibleWorld"];
        // Index 0 is the left edge and index 2 the width, so their sum is the right edge. The
        // 0.001 allows for float rounding, as the screens fitted to 5.15 land right on the limit.
        EXPECT_LE(world[0].get<float>(), -5.15f + 1e-3f) << c.size;
        EXPECT_GE(world[0].get<float>() + world[2].get<float>(), 5.15f - 1e-3f) << c.size;
        const json pause = screen["pauseButton"];
        EXPECT_GE(pause[0].get<float>(), 0) << c.size;
        EXPECT_GE(pause[1].get<float>(), 0) << c.size;
        EXPECT_LE(pause[0].get<float>() + pause[2].get<float>(), c.w) << c.size;
        EXPECT_LE(pause[1].get<float>() + pause[3].get<float>(), c.h) << c.size;
        // The band's top is 30 units below the screen's top, 70 when moved.
        const float unit = std::min(c.w / 1080.0f, c.h / 1920.0f);
        // The scale is the smaller of the two ratios to 1080x1920. For 1080x2340 it is 1, so the
        // button sits at 70 pixels; for 1536x2048 it is 2048 / 1920, about 1.067, so 30 units are
        // 32 pixels.
        EXPECT_NEAR(pause[1].get<float>(), (c.topBandMoved ? 70 : 30) * unit, 0.5f) << c.size;
        // The reward HUD's band moves with it: the limited-time button stays under the pause button.
        const json pill = screen["limitTime"];
        ASSERT_TRUE(pill.is_array()) << c.size;
        EXPECT_GE(pill[1].get<float>(), pause[1].get<float>() + pause[3].get<float>())
            << c.size << ": the pause button covers the limited-time button";
    }
}

// Like every other option, a size that makes no sense stops the program before it starts,
// saying what it takes.
TEST(ShellScreen, ASizeThatMakesNoSenseIsRefused) {
    // One size is too small, one is no size at all and one is too tall. The script asks for a
    // snapshot so that a program that started after all would give itself away.
    for (const char* size : {"10x10", "wide", "1080x99999"}) {
        e2e::Run run =
            e2e::Volley(e2e::FreshDir("screen-bad"), std::string("--screen ") + size, "wait 5\nsnapshot\n");
        EXPECT_EQ(run.status, 2) << size << run.err;
        EXPECT_NE(run.err.find("--screen takes WIDTHxHEIGHT"), std::string::npos) << size << run.err;
        EXPECT_TRUE(e2e::Snapshots(run.out).empty()) << size;
    }
}

// The window reports as the service hears them, in order.
std::vector<std::string> WindowReports(const std::filesystem::path& dir) {
    std::vector<std::string> calls;
    std::istringstream log(e2e::ReadAll(dir / "service_events.jsonl"));
    std::string line;
    while (std::getline(log, line)) {
        // With exceptions off, a line that is not valid JSON comes back as a discarded value,
        // which the next check skips.
        json event = json::parse(line, nullptr, false);
        if (event.is_discarded() || !event.contains("call")) continue;
        const std::string call = event["call"];
        // rfind with position 0 matches only at the start of the name, so calls of other kinds are
        // dropped. dump() writes no spaces, which gives strings such as onGameWindowShow [103,0]
        // for the tests to compare.
        if (call.rfind("onGameWindow", 0) == 0) calls.push_back(call + " " + event["args"].dump());
    }
    return calls;
}

// The first two back presses open and close the pause panel. kToMenu begins with another back, so
// the panel shows a second time and closes on the way to the menu, whose own window, 102, closes
// when the script runs out and the program ends.
TEST(ShellService, WindowReportsReachTheServiceEventsLog) {
    const auto dir = e2e::FreshDir("windows");
    e2e::Run run =
        e2e::Volley(dir, "", e2e::kInPlay + "back\nwait 1\nback\nwait 1\n" + e2e::kToMenu + "wait 5\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(WindowReports(dir),
              (std::vector<std::string>{
                  "onGameWindowShow [103,0]", "onGameWindowClose [103,0]",  // pause, continue
                  "onGameWindowShow [103,0]", "onGameWindowClose [103,0]",  // pause, to the menu
                  "onGameWindowShow [102,0]", "onGameWindowClose [102,0]",  // the menu, quit
              }));
    EXPECT_EQ(run.err.find("is not loaded"), std::string::npos) << "no report after the service has gone";
}

// Quitting the program with a window up closes it too: every show has its close.
TEST(ShellService, QuittingWithThePausePanelUpReportsItsClose) {
    const auto dir = e2e::FreshDir("windows-quit");
    e2e::Run run = e2e::Volley(dir, "", e2e::kInPlay + "back\nwait 2\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(WindowReports(dir),
              (std::vector<std::string>{"onGameWindowShow [103,0]", "onGameWindowClose [103,0]"}));
}

TEST(ShellKeys, RReloadsTheActiveScene) {
    e2e::Run run =
        e2e::Volley(e2e::FreshDir("reload"), "", e2e::kInPlay + "snapshot\nkey R\nwait 30\nsnapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto snaps = e2e::Snapshots(run.out);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[1]["scene"], 1);
    // The counter goes on across the reload, so one more means exactly one new start. get<int>()
    // is needed because a json value cannot be added to a number.
    EXPECT_EQ(snaps[1]["shell"]["readyPlays"], snaps[0]["shell"]["readyPlays"].get<int>() + 1)
        << "the reloaded play scene starts its level again";
    EXPECT_NE(run.err.find("reloading scene 1"), std::string::npos);

    // Paused: the fresh scene comes without the old pause panel, and time runs.
    run = e2e::Volley(e2e::FreshDir("reload-paused"), "",
                      e2e::kInPlay + "back\nclick PanelPause/ButHowtoPlay\nkey R\nwait 30\nsnapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The help pages lay over the paused game when R was pressed, so both panels, the stopped time
    // and the back-key status have to be cleared by the reload.
    const json paused = e2e::Snapshots(run.out).at(0);
    EXPECT_FALSE(e2e::PanelOpen(paused, "PanelPause"));
    EXPECT_FALSE(e2e::PanelOpen(paused, "PanelHowtoPlay"));
    EXPECT_EQ(paused["shell"]["timeScale"], 1);
    EXPECT_EQ(paused["shell"]["backGame"], 0);

    // During boot, before the play scene is in: nothing.
    run = e2e::Volley(e2e::FreshDir("reload-boot"), "", "key R\nwait 90\nsnapshot\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Key R is the first step of this script, and the play scene must still arrive as usual.
    EXPECT_EQ(e2e::Snapshots(run.out).at(0)["scene"], 1);
    EXPECT_NE(run.err.find("not reloading the boot scene"), std::string::npos) << run.err;

    run = e2e::Volley(e2e::FreshDir("reload-bad"), "", "key RR\n");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("needs one letter"), std::string::npos) << run.err;
}
