// The back key, row by row of both scenes' tables: each row reaches its state the way a
// player would, presses back once, and checks where that leads.
#include <gtest/gtest.h>

#include <string>

#include "CustomLevels.h"
#include "ShellFlow.h"
#include "VolleyProcess.h"

using nlohmann::json;

namespace {

// One strong square in the bottom row: the first volley's turn brings it down onto the
// loss line, which offers the revive.
const char* const kBottomSquare = "1/99 .    .    .    .    .    .    .    .";
// The press and release at 0 2 launch one volley, and five seconds let the turn end and the board
// move down. With kBottomSquare on the board this opens the revive panel, which is where the rows
// for status 4 and 3 start.
const std::string kTurn = "press 0 2\nrelease 0 2\nwaitsec 5\n";

// One row of the play scene's table. The test runs reach, takes a snapshot, presses back and takes
// another: statusBefore is checked on the first snapshot, the After fields on the second.
struct Row {
    const char* name;
    bool customLevel;   // the level with the square at the bottom, instead of the usual start
    std::string reach;  // steps after the level has started
    int statusBefore;   // the play scene's back-key status once reached
    // Compared only when sceneAfter is 1. The level-end row leaves for the menu, so its 3 is not
    // checked.
    int statusAfter;    // after one back press
    int sceneAfter;
    // In these rows 0 goes with the pause panel being open after the press, and 1 with play
    // running, the level end or the menu.
    float timeScaleAfter;
    std::vector<std::string> openAfter, closedAfter;
};

}  // namespace

// Each row starts the program anew. The number that opens a row's name is its statusBefore: status
// 5, for example, is reached by back (0 to 2) and a click on PanelPause/ButRetry (2 to 5), and the
// back press under test returns it to 2.
TEST(ShellBackKey, PlaySceneTableRowByRow) {
    const Row rows[] = {
        {"0 playing: pause", false, "", 0, 2, 1, 0, {"PanelPause"}, {}},
        {"2 pause panel: continue", false, "back\n", 2, 0, 1, 1, {}, {"PanelPause"}},
        {"5 replay confirmation: back to the pause panel",
         false,
         "back\nclick PanelPause/ButRetry\n",
         5,
         2,
         1,
         0,
         {"PanelPause"},
         {"PanelBackToRetry"}},
        {"6 back-to-menu confirmation: back to the pause panel",
         false,
         "back\nclick PanelPause/ButtonMenu\n",
         6,
         2,
         1,
         0,
         {"PanelPause"},
         {"PanelBackToMenu"}},
        {"7 help: back to the pause panel",
         false,
         "back\nclick PanelPause/ButHowtoPlay\n",
         7,
         2,
         1,
         0,
         {"PanelPause"},
         {"PanelHowtoPlay"}},
        {"4 revive panel: declined, the failed level end opens", true, kTurn, 4, 3, 1, 1, {}, {"PanelPause"}},
        {"3 level-end screen: to the menu", true, kTurn + "back\nwaitsec 1\n", 3, 3, 2, 1, {}, {}},
    };
    for (const Row& row : rows) {
        e2e::CustomLevels custom;
        std::string args;
        std::filesystem::path dir;
        // The loss rows need a square that a single turn brings down to the loss line, which takes
        // a level written for the test; the other rows run without extra arguments.
        if (row.customLevel) {
            custom = e2e::WriteLevels("back-play", {{3, {e2e::kEmpty, kBottomSquare}}}, 1, "succeed");
            dir = custom.dir;
            args = custom.args;
        } else {
            dir = e2e::FreshDir("back-play");
        }
        // The first snapshot shows whether the row's state was reached at all, so a wrong start
        // can be told from a wrong back press. The wait of 60 also has to cover the change to the
        // menu scene in the last row.
        const std::string script = e2e::kInPlay + row.reach + "wait 2\nsnapshot\nback\nwait 60\nsnapshot\n";
        e2e::Run run = e2e::Volley(dir, args, script);
        ASSERT_EQ(run.status, 0) << row.name << "\n" << run.err;
        auto snaps = e2e::Snapshots(run.out);
        ASSERT_EQ(snaps.size(), 2u) << row.name;
        EXPECT_EQ(snaps[0]["shell"]["backGame"], row.statusBefore) << row.name;
        EXPECT_EQ(snaps[1]["scene"], row.sceneAfter) << row.name;
        if (row.sceneAfter == 1) {
            EXPECT_EQ(snaps[1]["shell"]["backGame"], row.statusAfter) << row.name;
        }
        EXPECT_EQ(snaps[1]["shell"]["timeScale"], row.timeScaleAfter) << row.name;
        for (const std::string& panel : row.openAfter)
            EXPECT_TRUE(e2e::PanelOpen(snaps[1], panel)) << row.name << ": " << panel;
        for (const std::string& panel : row.closedAfter)
            EXPECT_FALSE(e2e::PanelOpen(snaps[1], panel)) << row.name << ": " << panel;
        EXPECT_EQ(run.err.find("Can't find ui with name:PanelPause"), std::string::npos) << row.name;
        EXPECT_EQ(run.err.find("Can't find ui with name:ReadyUI"), std::string::npos) << row.name;
    }
}

// Here reach starts in the menu, after kToMenu. Status 0 is the bare menu and 1 the quit
// confirmation, and back switches between them: in the last row two presses go 0, 1, 0, and the
// press under test gives 1 again.
TEST(ShellBackKey, MenuSceneTableRowByRow) {
    struct MenuRow {
        const char* name;
        std::string reach;
        int statusBefore, statusAfter;
        bool quitConfirmationAfter;
    };
    const MenuRow rows[] = {
        {"0 menu: the quit confirmation", "", 0, 1, true},
        {"1 quit confirmation: back to the menu", "back\n", 1, 0, false},
        {"0 again after closing it", "back\nback\n", 0, 1, true},
    };
    for (const MenuRow& row : rows) {
        const std::string script =
            e2e::kInPlay + e2e::kToMenu + row.reach + "wait 2\nsnapshot\nback\nwait 2\nsnapshot\n";
        e2e::Run run = e2e::Volley(e2e::FreshDir("back-menu"), "", script);
        ASSERT_EQ(run.status, 0) << row.name << "\n" << run.err;
        auto snaps = e2e::Snapshots(run.out);
        ASSERT_EQ(snaps.size(), 2u) << row.name;
        EXPECT_EQ(snaps[0]["scene"], 2) << row.name;
        EXPECT_EQ(snaps[0]["shell"]["backStart"], row.statusBefore) << row.name;
        EXPECT_EQ(snaps[1]["shell"]["backStart"], row.statusAfter) << row.name;
        EXPECT_EQ(e2e::PanelOpen(snaps[1], "PanelOutGame"), row.quitConfirmationAfter) << row.name;
        EXPECT_EQ(snaps[1]["scene"], 2) << row.name << ": the menu stays";
    }
}

// A script that simply runs out also ends with status 0, so the exit code alone would not show
// that the button worked. The snapshot placed after the click is the probe: it would be printed if
// the program were still running.
TEST(ShellBackKey, TheQuitConfirmationsYesEndsTheProgram) {
    const std::string script =
        e2e::kInPlay + e2e::kToMenu + "back\nwait 1\nclick PanelOutGame/ButtonYes\nwait 30\nsnapshot\n";
    e2e::Run run = e2e::Volley(e2e::FreshDir("quit"), "", script);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(e2e::Snapshots(run.out).empty()) << "the program ended before the last snapshot";
    EXPECT_NE(run.err.find("OutGame: the player quits"), std::string::npos) << run.err;
}

// An open overlay is the top-most screen: the back key closes it first, and only then
// acts by the scene's table (the pause panel, the quit confirmation).
TEST(ShellBackKey, TheTopMostOverlayClosesFirst) {
    const std::string hud = "Bootrap/RewardHudCanvas/RedpacketMainUI/";
    const std::string withdrawal = "Bootrap/Canvas/RedpacketWithdrawalUI/";
    const struct {
        const char* name;
        std::string reach;
        std::vector<std::string> closes;  // one back press each, the top-most first
        int scene;
    } cases[] = {
        {"records over withdrawal",
         "click " + hud + "Balance/BtnRedpacketWithdrawal\nwait 3\nclick " + withdrawal +
             "WithdrawalRecordBtn\nwait 3\n",
         {"RedpacketWithdrawalRecordUI", "RedpacketWithdrawalUI"},
         1},
        {"the reward dialog", "click " + hud + "Lucky/Btn_Item\nwait 3\n", {"RedpacketADUI"}, 1},
        {"the menu's settings",
         e2e::kToMenu + "click PanelStart/TopBar/ButtonSetting\nwait 40\n",
         {"PanelSetting"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = e2e::kInPlay + c.reach + "snapshot\n";
        // One snapshot with everything open, one after each closing press and one after the extra
        // press: the case with two overlays gives four, which is closes.size() + 2.
        for (size_t i = 0; i < c.closes.size(); ++i) script += "back\nwait 40\nsnapshot\n";
        script += "back\nwait 5\nsnapshot\n";
        e2e::Run run = e2e::Volley(e2e::FreshDir("back-overlay"), "", script);
        ASSERT_EQ(run.status, 0) << run.err;
        auto snaps = e2e::Snapshots(run.out);
        ASSERT_EQ(snaps.size(), c.closes.size() + 2) << run.out;
        for (const std::string& panel : c.closes) EXPECT_TRUE(e2e::PanelOpen(snaps[0], panel)) << panel;
        // snaps[i + 1] is the state after press i + 1, when closes[i] must be gone and the scene's
        // table must not have acted yet.
        for (size_t i = 0; i < c.closes.size(); ++i) {
            EXPECT_FALSE(e2e::PanelOpen(snaps[i + 1], c.closes[i])) << c.closes[i];
            EXPECT_FALSE(e2e::PanelOpen(snaps[i + 1], "PanelPause")) << "no pause over the overlay";
            EXPECT_FALSE(e2e::PanelOpen(snaps[i + 1], "PanelOutGame"));
            EXPECT_EQ(snaps[i + 1]["scene"], c.scene);
        }
        // With nothing left open the table acts: the pause panel, the quit confirmation.
        EXPECT_TRUE(e2e::PanelOpen(snaps.back(), c.scene == 1 ? "PanelPause" : "PanelOutGame"));
    }
}
