#pragma once
// Levels written inside a test, for runs that bring their own with --resource-dir.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

}  // namespace e2e
