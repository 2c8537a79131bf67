/*
 * Runs the include checks on the real source tree and then tests the checks themselves. The first
 * two tests join all findings into one report that must be empty, so a failure shows the whole
 * list at once. The next two work on strings alone. The rest use a fixture that writes a small
 * tree to disk for each test, runs a check over it and compares the complete list of messages,
 * wording and order included.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "IncludeRules.h"

namespace architecture {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST(IncludeRules, EveryFolderIncludesOnlyWhatItsReadmeAllows) {
    std::string report;
    for (const std::string& line : CheckTree(VOLLEY_SOURCE_DIR)) report += line + "\n";
    EXPECT_EQ(report, "") << "Include the allowed headers, or change the README's \"May call:\" line.";
}

TEST(IncludeRules, PrivateHeadersAreIncludedOnlyByTheirReaders) {
    std::string report;
    for (const std::string& line : CheckPrivateHeaders(VOLLEY_SOURCE_DIR)) report += line + "\n";
    EXPECT_EQ(report, "") << "Reach play through playfield/GameControllView.h, or name the reader in the "
                             "README's \"Private to\" line.";
}

TEST(IncludeRules, ReadsTheMayCallLine) {
    // Answers for the tree, so the reader is tested without files. Just these three paths exist,
    // which makes `platform/cor` a problem.
    const auto exists = [](const std::string& path) {
        return path == "platform/core" || path == "platform" || path == "shell/services/PlayerData.h";
    };
    struct Case {
        const char* readme;
        Names paths;
        Names libraries;
        // The number of problems alone is compared, so their wording is free to change here.
        size_t problems;
    };
    // The first case holds a comma inside parentheses, a full stop inside `PlayerData.h` and an
    // SDL2 named after the closing stop, none of which may count. The second drops the slash of
    // `platform/`, ignores the system names and matches `sqlite` to SQLite. In the third a
    // semicolon separates names and the blank line ends them, so `playfield/` is not read. The
    // last two have no such line, which is itself one problem.
    const Case cases[] = {
        {"# x\n\nMay call: `platform/core` (objects, behaviours, time), SDL2_ttf "
         "and\n`shell/services/PlayerData.h`. "
         "Never SDL2: the device lives in platform/sdl.\n",
         {"platform/core", "shell/services/PlayerData.h"},
         {"SDL2_ttf"},
         0},
        {"May call: platform/, the C++ standard library, POSIX, sqlite.", {"platform"}, {"SQLite"}, 0},
        {"May call: `platform/core`; nlohmann-json\n\nMay call later: playfield/\n",
         {"platform/core"},
         {"nlohmann-json"},
         0},
        {"May call: platform/cor, SDL3, and the shell.", {}, {}, 3},
        {"Depends on platform/core only.", {}, {}, 1},
        {"This folder may call anything it likes.\n", {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readme);
        const MayCall rules = ReadMayCall(c.readme, exists);
        EXPECT_EQ(rules.paths, c.paths);
        EXPECT_EQ(rules.libraries, c.libraries);
        EXPECT_EQ(rules.problems.size(), c.problems);
    }
}

TEST(IncludeRules, TellsLibrariesFromTheSystem) {
    // The three SDL libraries share the folder `SDL2/`, so that beginning alone cannot tell them
    // apart. An empty name means a system header, a question mark one that no library claims.
    const std::pair<const char*, const char*> cases[] = {
        {"vector", ""},
        {"unistd.h", ""},
        {"sys/wait.h", ""},
        {"SDL2/SDL.h", "SDL2"},
        {"SDL2/SDL_ttf.h", "SDL2_ttf"},
        {"SDL2/SDL_mixer.h", "SDL2_mixer"},
        {"box2d/b2_world.h", "Box2D"},
        {"sqlite3.h", "SQLite"},
        {"nlohmann/json.hpp", "nlohmann-json"},
        {"CLI/CLI.hpp", "CLI11"},
        {"fontconfig/fontconfig.h", "fontconfig"},
        {"libnotify/notify.h", "libnotify"},
        {"zlib.h", "?"},
        {"boost/any.hpp", "?"},
    };
    for (const auto& [header, library] : cases) EXPECT_EQ(LibraryOf(header), library) << header;
}

// A small tree of its own, in a fresh temporary folder.
class IncludeRulesTree : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "volley-includes-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a string it may change. A
        // failure here skips the test body and leaves `root_` empty.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a check reads it.
        std::ofstream(root_ / path) << text;
    }
    fs::path root_;
};

TEST_F(IncludeRulesTree, FindsWhatTheReadmesDoNotAllow) {
    Write("engine/README.md", "May call: the C++ standard library.\n");
    Write("engine/Core.h", "#include <vector>\n");
    Write("engine/Secret.h", "\n");
    Write("game/README.md", "May call: `engine/Core.h` and SDL2. Never `engine/Secret.h`.\n");
    Write("game/Game.cpp",
          "#include \"game/Game.h\"\n#include \"Local.h\"\n#include \"engine/Core.h\"\n#include "
          "<SDL2/SDL.h>\n");
    Write("game/Game.h", "#pragma once\n");
    Write("game/Local.h", "#pragma once\n");
    Write("game/main/Main.cpp", "#include \"engine/Secret.h\"\n");  // governed by game/
    Write("engine/Bad.cpp", "  #  include <SDL2/SDL_ttf.h>\n#include \"game/Game.h\"\n#include <zlib.h>\n");
    Write("orphan/Orphan.cpp", "\n");
    // A README without the line is no finding where the folder has no sources.
    Write("docs/README.md", "No code here.\n");
    Write("tests/engine/CoreTest.cpp", "#include \"game/Game.h\"\n");    // test code: not checked
    Write("engine/tests/InsideTest.cpp", "#include \"game/Game.h\"\n");  // inside a source folder: checked
    Write("game/Typo.cpp", "#include \"engine/Cor.h\"\n");

    const std::vector<std::string> found = CheckTree(root_);
    // Sorted by character code, not in the order written above: `<` comes before `g`, and `Typo`
    // before `main`.
    const Names expected = {
        "engine/Bad.cpp includes <SDL2/SDL_ttf.h> (SDL2_ttf), which engine/README.md does not allow",
        "engine/Bad.cpp includes <zlib.h>, a header of no library the include check knows "
        "(tests/architecture)",
        "engine/Bad.cpp includes game/Game.h, which engine/README.md does not allow",
        "engine/tests/InsideTest.cpp includes game/Game.h, which engine/README.md does not allow",
        "game/Typo.cpp includes \"engine/Cor.h\", which is not in the tree",
        "game/main/Main.cpp includes engine/Secret.h, which game/README.md does not allow",
        "orphan: no README.md with a \"May call:\" line above its sources",
    };
    EXPECT_EQ(found, expected);
}

TEST_F(IncludeRulesTree, APrivateHeaderIsRefusedToEveryoneButItsReaders) {
    // A reader may be a folder or one file: `tools/Check.cpp` is let through while its neighbour
    // `tools/Other.cpp` is refused. `game/` is not named but may read its own headers, `game/sub/`
    // included.
    Write("game/README.md",
          "May call: `engine/`.\n\nPrivate to `tests/game/` (its tests) and `tools/Check.cpp`: "
          "`game/Inner.h` (the\ninner state). The rest is `game/View.h`.\n");
    Write("game/Inner.h", "#pragma once\n");
    Write("game/View.h", "#pragma once\n");
    Write("game/View.cpp", "#include \"game/Inner.h\"\n#include \"Inner.h\"\n");  // its own folder
    Write("game/sub/Deep.cpp", "#include \"game/Inner.h\"\n");
    Write("tests/game/InnerTest.cpp", "#include \"game/Inner.h\"\n");
    Write("tools/Check.cpp", "#include \"game/Inner.h\"\n");
    Write("tools/Other.cpp", "#include \"game/Inner.h\"\n");
    Write("screens/Menu.cpp", "#include \"game/View.h\"\n  #  include \"game/Inner.h\"\n");
    Write("tests/screens/MenuTest.cpp", "#include \"game/Inner.h\"\n");  // test code too
    // The path is resolved from the including file, so the message says `game/Inner.h` and not the
    // spelling used.
    Write("bench/Bench.cpp", "#include \"../game/Inner.h\"\n");
    // Lies beside `Local.cpp`, so `Inner.h` there means this file; matching by bare name would
    // refuse it wrongly.
    Write("tests/screens/Inner.h", "#pragma once\n");
    Write("tests/screens/Local.cpp", "#include \"Inner.h\"\n");  // another header of that name
    const Names expected = {
        "bench/Bench.cpp includes game/Inner.h, which game/README.md keeps private to its readers",
        "screens/Menu.cpp includes game/Inner.h, which game/README.md keeps private to its readers",
        "tests/screens/MenuTest.cpp includes game/Inner.h, which game/README.md keeps private to its readers",
        "tools/Other.cpp includes game/Inner.h, which game/README.md keeps private to its readers",
    };
    EXPECT_EQ(CheckPrivateHeaders(root_), expected);
}

TEST_F(IncludeRulesTree, APrivateLineThatCannotBeReadIsSaid) {
    // No source includes `a/Gone.h`: the line is judged by itself.
    Write("a/README.md", "May call: nothing else.\n\nPrivate to `a/`: `a/Gone.h`.\n");
    // Both paths exist, so the missing colon is the one thing to report.
    Write("b/README.md", "May call: nothing else.\n\nPrivate to `b/` and `b/Inner.h`.\n");
    Write("b/Inner.h", "#pragma once\n");
    const Names expected = {
        "a/README.md: keeps \"a/Gone.h\" private, which is not in the tree",
        "b/README.md: has a \"Private to\" line without a colon before its headers",
    };
    EXPECT_EQ(CheckPrivateHeaders(root_), expected);
}

TEST_F(IncludeRulesTree, ABrokenReadmeIsReportedOnce) {
    Write("game/README.md", "Calls the engine.\n");
    // Two sources share this README, yet it must give one line rather than one per file.
    Write("game/A.cpp", "\n");
    Write("game/B.cpp", "\n");
    Write("tool/README.md", "May call: `engin`.\n");
    Write("tool/T.cpp", "\n");
    const Names expected = {
        "game/README.md: has no \"May call:\" line",
        "tool/README.md: names \"engin\", which is neither in the tree nor a known library",
    };
    EXPECT_EQ(CheckTree(root_), expected);
}

}  // namespace
}  // namespace architecture
