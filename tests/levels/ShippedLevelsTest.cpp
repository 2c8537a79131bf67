// Every level file the game ships, checked against the level format. The folder is the
// game's data folder unless VOLLEY_LEVELS_DIR names another (a freshly generated set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "LevelFormatCheck.h"
#include "shell/MenuScene.h"

namespace {

std::filesystem::path LevelsDir() {
    const char* chosen = std::getenv("VOLLEY_LEVELS_DIR");
    if (chosen && *chosen) return chosen;
    return std::filesystem::path(VOLLEY_SOURCE_DIR) / "data";
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The game drops a leading byte-order mark too.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace

TEST(ShippedLevels, EveryLevelAndTheStartBallTableAreWellFormed) {
    const std::filesystem::path dir = LevelsDir();
    const level_check::LevelFolder folder = level_check::ScanLevelFolder(dir);
    for (const std::string& problem : folder.problems) ADD_FAILURE() << dir.string() << ": " << problem;
    ASSERT_FALSE(folder.levels.empty());

    const int count = folder.levels.rbegin()->first;
    ASSERT_TRUE(folder.startBalls) << dir.string() << " has no ball_starting";
    for (const std::string& problem : level_check::CheckStartBalls(Read(*folder.startBalls), count))
        ADD_FAILURE() << folder.startBalls->filename().string() << ": " << problem;

    int damaged = 0;
    for (const auto& [number, path] : folder.levels) {
        const std::vector<std::string> problems = level_check::CheckLevelText(Read(path));
        if (problems.empty()) continue;
        // A few files are enough to see a fault that a generator repeats everywhere.
        if (++damaged > 10) continue;
        for (const std::string& problem : problems)
            ADD_FAILURE() << path.filename().string() << ": " << problem;
    }
    EXPECT_EQ(damaged, 0) << "of " << folder.levels.size() << " level files";
}

TEST(ShippedLevels, TheLevelMapHasACellForEveryLevelAndNoEmptyOnes) {
    const level_check::LevelFolder folder = level_check::ScanLevelFolder(LevelsDir());
    ASSERT_FALSE(folder.levels.empty());
    EXPECT_EQ(static_cast<int>(folder.levels.size()), MenuScene::kLevelMapRows * MenuScene::kLevelsPerMapRow);
    EXPECT_EQ(folder.levels.rbegin()->first, MenuScene::kLevelMapRows * MenuScene::kLevelsPerMapRow);
}
