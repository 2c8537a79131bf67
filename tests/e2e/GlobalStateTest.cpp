// A second game in the same process starts as a first game in a new one: play a level,
// leave it for the menu in the middle of a volley, play again from the menu, and compare
// what the game holds with a new process started from the same saved data. Whatever a
// static carried over from the first game, and no scene start put back, shows here.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShellFlow.h"
#include "VolleyProcess.h"

namespace {

using nlohmann::json;

// What differs between the two runs by design: the clocks, and counts of the whole run.
bool RunDependent(const std::string& path) {
    static const std::vector<std::string> kPaths = {
        "/frame", "/time", "/shell/readyPlays", "/reward/hud/ballRewards/requests", "/reward/hud/limitTime/"};
    for (const std::string& p : kPaths)
        if (path.rfind(p, 0) == 0) return true;
    return path.size() > 9 && path.compare(path.size() - 9, 9, "/cdFactor") == 0;
}

void Differences(const json& a, const json& b, const std::string& path, std::vector<std::string>& out) {
    if (RunDependent(path)) return;
    if (a.is_object() && b.is_object()) {
        for (const auto& [key, value] : a.items())
            Differences(value, b.contains(key) ? b[key] : json(), path + "/" + key, out);
        for (const auto& [key, value] : b.items())
            if (!a.contains(key)) out.push_back(path + "/" + key + ": only in the new process");
        return;
    }
    if (a != b) out.push_back(path + ": " + a.dump() + " against " + b.dump());
}

json LastSnapshot(const std::string& out) {
    const std::vector<json> snaps = e2e::Snapshots(out);
    return snaps.empty() ? json() : snaps.back();
}

}  // namespace

TEST(GlobalState, ASecondGameInTheSameProcessStartsAsInANewProcess) {
    const auto dir = e2e::FreshDir("second-game");
    // Mid-volley: balls in flight, the volley counters running, the pause panel's way out.
    const std::string again = e2e::kInPlay + "press 0 2\ndrag 1 2\nrelease 1 2\nwaitsec 1\n" + e2e::kToMenu +
                              "click PanelStart/BottomBar/ButtonClassic\nwait 90\nsnapshot\n";
    const e2e::Run first = e2e::Volley(dir, "--seed 1", again);
    ASSERT_EQ(first.status, 0) << first.err;
    const json second = LastSnapshot(first.out);
    ASSERT_EQ(second["scene"], 1);

    // A new process on what the first one saved: it resumes the same board.
    const auto copy = e2e::FreshDir("second-game-new-process");
    std::filesystem::copy(
        dir, copy,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const e2e::Run fresh = e2e::Volley(copy, "--seed 1", e2e::kInPlay + "snapshot\n");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    const json start = LastSnapshot(fresh.out);
    ASSERT_EQ(start["scene"], 1);

    std::vector<std::string> found;
    Differences(second, start, "", found);
    std::string report;
    for (const std::string& line : found) report += line + "\n";
    EXPECT_TRUE(found.empty()) << "the second game inherited:\n" << report;
    EXPECT_GT(second["play"]["keysDim"].size(), 0u) << "a level was playing";
}
