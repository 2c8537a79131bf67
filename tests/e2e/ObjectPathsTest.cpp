// The README's table of object paths, kept true: every button in it is clicked and every
// other object shown, in the state the table names, through the real game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CustomLevels.h"
#include "VolleyProcess.h"

namespace {

using e2e::kEmpty;
using nlohmann::json;

struct Row {
    std::string path, kind, state;
};

// The rows of the table whose header starts "| path | kind | state |".
std::vector<Row> ReadmeRows() {
    std::ifstream in(std::string(VOLLEY_SOURCE_DIR) + "/README.md");
    std::vector<Row> rows;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("| path | kind | state |", 0) == 0) {
            inTable = true;
            std::getline(in, line);  // the |---| line
            continue;
        }
        if (!inTable) continue;
        if (line.empty() || line[0] != '|') break;
        std::vector<std::string> cells;
        std::istringstream parts(line.substr(1));
        std::string cell;
        while (std::getline(parts, cell, '|')) {
            const size_t a = cell.find_first_not_of(" `"), b = cell.find_last_not_of(" `");
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        if (cells.size() >= 3) rows.push_back({cells[0], cells[1], cells[2]});
    }
    return rows;
}

// Level 7 is lost in one turn (its square comes down to the bottom); the bomb wins
// level 8 with one star (padding codes raise its maximum) and level 9 with three; level
// 11 has nothing near the bottom, so the danger warning is off.
e2e::CustomLevels Levels() {
    const char* pad = "11   11   11   11   11   11   11   11   11";
    return e2e::WriteLevels("paths",
                            {{7, {kEmpty, "1/99 .    .    .    .    .    .    .    ."}},
                             {8,
                              {pad, pad, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                               "1/40 .    .    .    .    .    .    .    1/40"}},
                             {9,
                              {"1/40 .    .    .    1/40 .    .    .    .", kEmpty,
                               "1/40 .    .    .    .    .    .    .    1/40"}},
                             {10, {kEmpty, "1/5  .    .    .    .    .    .    .    ."}},
                             {11, {"1/5  .    .    .    .    .    .    .    .", kEmpty}}},
                            1);
}

struct State {
    int level;
    std::string script;
};

const std::map<std::string, State>& States() {
    const std::string turn = "wait 10\npress 0 2\nrelease 0 2\nwaitsec 5\n";
    const std::string bomb = "wait 10\nset bombnum 1\nclick Canvas/GroupShootBall/PropBomb\nwaitsec 2\n";
    const std::string lost = turn + "click Canvas/PanelContinue/ButtonClose\nwaitsec 0.5\n";
    static const std::map<std::string, State> states = {
        {"ready", {11, "wait 10\n"}},
        {"later", {11, "wait 10\n"}},
        {"volley", {7, "wait 10\npress 0 2\nrelease 0 2\nwait 3\n"}},
        {"revive", {7, turn}},
        {"lost", {7, lost}},
        {"won", {8, bomb}},
        {"won3", {9, bomb}},
        {"video", {7, "wait 10\nad 1001\nwait 3\n"}},
        {"menu", {7, lost + "click Canvas/PanelEndgame/ButClose\nwaitsec 1\n"}},
    };
    return states;
}

std::string Args(const e2e::CustomLevels& c, int level) {
    return "--level " + std::to_string(level) + c.args.substr(c.args.find(" --resource-dir"));
}

}  // namespace

TEST(ObjectPaths, EveryPathOfTheReadmeIsThereInItsStateAndEveryButtonClicks) {
    const std::vector<Row> rows = ReadmeRows();
    ASSERT_GE(rows.size(), 20u) << "the README's table of object paths was not found";
    const auto c = Levels();
    std::map<std::string, std::vector<std::string>> shown;  // state -> paths to show
    for (const Row& row : rows) {
        const auto state = States().find(row.state);
        ASSERT_NE(state, States().end()) << row.path << ": no such state " << row.state;
        if (row.kind == "button") {
            // A failed click stops the script with a message naming the line.
            auto run = e2e::Volley(c.dir, Args(c, state->second.level),
                                   state->second.script + "click " + row.path + "\nwait 2\n");
            EXPECT_EQ(run.status, 0) << row.path << " in " << row.state << ": " << run.err;
        } else {
            ASSERT_EQ(row.kind, "shown") << row.path;
            shown[row.state].push_back(row.path);
        }
        std::filesystem::remove(c.dir / "prefs.db");  // every run starts afresh
    }
    for (const auto& [state, paths] : shown) {
        std::string script = States().at(state).script;
        for (const std::string& path : paths) script += "show " + path + "\n";
        auto run = e2e::Volley(c.dir, Args(c, States().at(state).level), script);
        ASSERT_EQ(run.status, 0) << state << ": " << run.err;
        std::vector<json> answers;
        for (const json& line : e2e::JsonLines(run.out))
            if (line.contains("path")) answers.push_back(line);
        ASSERT_EQ(answers.size(), paths.size()) << run.out;
        for (const json& answer : answers) {
            EXPECT_TRUE(answer["found"].get<bool>()) << answer;
            EXPECT_EQ(answer["active"].get<bool>(), state != "later") << state << ": " << answer;
        }
        std::filesystem::remove(c.dir / "prefs.db");
    }
}

TEST(ObjectPaths, SdkWithNothingAfterItDeliversAnEmptyMessage) {
    auto dir = e2e::FreshDir("sdk-empty");
    auto run = e2e::Volley(dir, "", "wait 5\nsdk\nwait 2\nsnapshot\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("返回值为空"), std::string::npos)
        << "the receiver heard an empty message: " << run.err;
}
