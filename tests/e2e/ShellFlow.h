#pragma once
// Shared by the shell's end-to-end tests: the script steps that reach the shell's screens
// and a reader of the "shell" snapshot section.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "VolleyProcess.h"

namespace e2e {

// Boot has loaded the play scene and the level has started.
inline const std::string kInPlay = "wait 90\n";
// From play to the menu scene through the pause panel's back-to-menu confirmation.
inline const std::string kToMenu =
    "back\nclick PanelPause/ButtonMenu\nclick PanelBackToMenu/ButYes\nwait 10\n";

// The snapshots a run printed (lines with a "shell" section), in order.
inline std::vector<nlohmann::json> Snapshots(const std::string& out) {
    std::vector<nlohmann::json> snaps;
    for (nlohmann::json& line : JsonLines(out))
        if (line.contains("shell")) snaps.push_back(std::move(line));
    return snaps;
}

inline bool PanelOpen(const nlohmann::json& snapshot, const std::string& name) {
    const auto& open = snapshot["shell"]["openPanels"];
    return std::find(open.begin(), open.end(), name) != open.end();
}

// The cell of the level map showing `level`, or null when its row is not in use.
inline nlohmann::json MapCell(const nlohmann::json& snapshot, int level) {
    const auto& map = snapshot["shell"]["map"];
    if (map.is_null()) return nullptr;
    for (const auto& row : map["rows"])
        for (const auto& cell : row["cells"])
            if (cell["level"] == level) return cell;
    return nullptr;
}

// The levels of a map row as shown left to right, or empty when the row is not in use.
inline std::vector<int> MapRow(const nlohmann::json& snapshot, int row) {
    std::vector<int> levels;
    for (const auto& r : snapshot["shell"]["map"]["rows"])
        if (r["row"] == row)
            for (const auto& cell : r["cells"]) levels.push_back(cell["level"]);
    return levels;
}

}  // namespace e2e
