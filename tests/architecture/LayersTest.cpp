/*
 * Checks the order of folders twice: on the real source tree, where nothing may include or link
 * upward, and on a small made-up tree whose every upward line and loop is known beforehand. Both
 * runs take the same path, a layer list read by ReadLayers and then handed to CheckLayers, so the
 * made-up tree shows that the checker finds what the real tree is said to be free of. A last test
 * feeds ReadLayers lists it must complain about.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "IncludeRules.h"
#include "Layers.h"

namespace architecture {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST(Layers, NothingIncludesOrLinksUpTheOrderOfArchitectureMd) {
    const fs::path root = VOLLEY_SOURCE_DIR;
    const LayerList layers = ReadLayers(ReadFile(root / "ARCHITECTURE.md"));
    // Stops here on a broken list, since the checks below would then measure the tree against a
    // wrong order. The message is only built on failure, so front() is not called on an empty
    // vector.
    ASSERT_TRUE(layers.problems.empty()) << layers.problems.front();
    for (const auto& layer : layers.layers)
        for (const std::string& entry : layer) EXPECT_TRUE(fs::is_directory(root / entry)) << entry;
    const LayerReport report = CheckLayers(root, layers);
    std::string up;
    for (const std::string& line : report.upward) up += line + "\n";
    EXPECT_EQ(up, "") << "Move the header down, or the code up; the order is ARCHITECTURE.md's.";
    // An empty report also comes from a checker that read nothing. These floors make the test fail
    // if the walk misses the sources or the link lines are no longer recognised.
    EXPECT_GT(report.includesRead, 1000);
    EXPECT_GT(report.linksRead, 10);
    // Folders that stand level may include each other; say how many loops that makes.
    std::cout << report.upward.size() << " includes or links up the order, " << report.cycles.size()
              << " loops between folders\n";
    for (const std::string& line : report.cycles) std::cout << "  loop: " << line << "\n";
}

class LayersTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's trees;
        // the removal clears what an earlier process with the same id may have left.
        root_ = fs::temp_directory_path() / ("layers-" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before CheckLayers reads it.
        std::ofstream(root_ / path) << text;
    }
    fs::path root_;
};

TEST_F(LayersTree, FindsIncludesAndLinksThatRunUpAndLoopsBetweenLevelFolders) {
    // Gives game/top layer 0, game 1, ui and lib together 2, and engine 3. A path under game/top
    // also lies in game, and the longer entry must win.
    const LayerList layers =
        ReadLayers("# The house\nLayers, top first:\n```text\ngame/top\ngame\nui lib\nengine\n```\n");
    ASSERT_TRUE(layers.problems.empty());
    ASSERT_EQ(layers.layers.size(), 4u);
    EXPECT_EQ(layers.LayerOf("game/top/Main.cpp"), 0);
    EXPECT_EQ(layers.LayerOf("game/Board.h"), 1);
    EXPECT_EQ(layers.LayerOf("docs/x.md"), -1);

    Write("engine/Core.h", "#pragma once\n#include \"game/Board.h\"\n");  // up
    Write("ui/Panel.h", "#include \"lib/List.h\"\n#include \"engine/Core.h\"\n");
    Write("lib/List.h", "#include \"ui/Panel.h\"\n");  // level: a loop, not up
    Write("game/Board.h", "#include \"ui/Panel.h\"\n#include \"Local.h\"\n");
    Write("game/Local.h", "#include \"top/Main.h\"\n");  // beside the file: game/top/Main.h, up
    Write("game/top/Main.h", "#pragma once\n");
    Write("game/tests/BoardTest.cpp", "#include \"game/top/Main.h\"\n");  // inside a source folder: read
    Write("tests/game/BoardTest.cpp", "#include \"game/top/Main.h\"\n");  // the root's tests: not read
    Write("CMakeLists.txt", "add_subdirectory(engine)\nvolley_link(lib_ui lib_lib)\n");
    Write("engine/CMakeLists.txt", "volley_library(lib_engine . lib_game)\n");
    Write("game/CMakeLists.txt", "volley_library(lib_game . lib_ui)\nvolley_library(lib_top top lib_game)\n");
    Write("ui/CMakeLists.txt", "volley_library(lib_ui . lib_engine)\n");
    Write("lib/CMakeLists.txt", "volley_library(lib_lib . lib_engine)\n");

    const LayerReport report = CheckLayers(root_, layers);
    const Names upward = {
        "engine/CMakeLists.txt: lib_engine links lib_game, above it (game over engine)",
        "engine/Core.h includes game/Board.h, above it (game over engine)",
        "game/Local.h includes game/top/Main.h, above it (game/top over game)",
        "game/tests/BoardTest.cpp includes game/top/Main.h, above it (game/top over game)",
    };
    EXPECT_EQ(report.upward, upward);
    // The includes run from engine to game to ui and back to engine, while lib and ui include each
    // other. game/Local.h includes game/top, but only lib_top's link leads back, and links make no
    // loop here.
    ASSERT_EQ(report.cycles.size(), 3u);  // engine-game, game-ui, lib-ui
    EXPECT_EQ(report.cycles.back(), "lib <-> ui (lib/List.h includes ui/Panel.h)");
}

TEST(Layers, ABrokenListIsSaid) {
    // The first text has no list at all; the second names a in two layers, which would leave its
    // place in the order undecided.
    EXPECT_FALSE(ReadLayers("no list here").problems.empty());
    EXPECT_FALSE(ReadLayers("Layers, top first:\n```\na\nb a\n```\n").problems.empty());  // twice
}

}  // namespace
}  // namespace architecture
