#pragma once
// Levels written inside a test, for runs that bring their own with --resource-dir.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "VolleyProcess.h"

namespace e2e {

// A row with nothing in it.
inline const char* const kEmpty = ".    .    .    .    .    .    .    .    .";

// Rows of nine cells, top row first, "k/v" or "k" per cell and "." for an empty one, as
// the text of a level file.
inline std::string LevelText(const std::vector<std::string>& rows) {
    std::string keys, values;
    for (size_t r = 0; r < rows.size(); ++r) {
        std::istringstream cells(rows[r]);
        std::string cell;
        int column = 0;
        while (cells >> cell) {
            std::string k = "0", v = "0";
            if (cell != ".") {
                size_t slash = cell.find('/');
                k = cell.substr(0, slash);
                if (slash != std::string::npos) v = cell.substr(slash + 1);
            }
            const bool last = r + 1 == rows.size() && column == 8;
            keys += k + (last ? "" : ",");
            values += v + (last ? "" : ",");
            ++column;
        }
        EXPECT_EQ(column, 9) << rows[r];
        keys += "\n";
        values += "\n";
    }
    return keys + ".\n" + values;
}

// A fresh data folder with its own levels, and the command line that plays the first one.
struct CustomLevels {
    std::filesystem::path dir;
    std::string args;
};

// Writes the given levels (number -> rows) and a start-ball table of `balls` for every
// level up to the highest; `videoMode` ("succeed", "fail") goes to the service stand-in.
inline CustomLevels WriteLevels(const std::string& name,
                                const std::map<int, std::vector<std::string>>& levels, int balls,
                                const std::string& videoMode = "") {
    CustomLevels c;
    c.dir = FreshDir(name);
    std::filesystem::create_directories(c.dir / "levels");
    for (const auto& [number, rows] : levels)
        std::ofstream(c.dir / "levels" / ("mapdata" + std::to_string(number))) << LevelText(rows);
    std::ofstream table(c.dir / "levels" / "ball_starting");
    for (int n = 1; n <= levels.rbegin()->first; ++n) table << balls << "\n";
    table.close();
    if (!videoMode.empty())
        std::ofstream(c.dir / "service_rules.json") << nlohmann::json{{"video_mode", videoMode}}.dump();
    c.args = "--level " + std::to_string(levels.begin()->first) + " --resource-dir '" +
             (c.dir / "levels").string() + "'";
    return c;
}

}  // namespace e2e
