#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "VolleyProcess.h"

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(VOLLEY_BINARY_DIR) + "/shell/volley";

TEST(BakedArt, TheBuildBakesTheArtAndTheHelpNamesTheOption) {
    EXPECT_TRUE(fs::is_regular_file(std::string(VOLLEY_BINARY_DIR) + "/shell/volley.atlas"));
    const fs::path dir = e2e::FreshDir("bake-help");
    const std::string out = (dir / "help.txt").string();
    ASSERT_EQ(std::system((kProgram + " --help >'" + out + "'").c_str()), 0);
    EXPECT_NE(e2e::ReadAll(out).find("--bake-art FILE"), std::string::npos) << e2e::ReadAll(out);
}

// The game's first playable frame with the build's baked art, and from a copy of the
// program beside a copy of that file: the copy's file is stale (a copy has a time of its
// own), so it paints, says so, and must show the very same frame.
TEST(BakedArt, AStaleFileIsRefusedAndThePaintedFrameIsTheBakedOne) {
    const fs::path dir = e2e::FreshDir("bake-stale");
    const std::string script = "wait 20\nscreenshot " + (dir / "baked.png").string() + "\n";
    auto baked = e2e::Volley(dir / "", "--seed 4", script);
    ASSERT_EQ(baked.status, 0) << baked.err;
    EXPECT_EQ(baked.err.find("art:"), std::string::npos) << baked.err;

    const fs::path copy = dir / "copy";
    fs::create_directories(copy);
    fs::copy_file(kProgram, copy / "volley");
    fs::copy_file(std::string(VOLLEY_BINARY_DIR) + "/shell/volley.atlas", copy / "volley.atlas");
    const fs::path data = dir / "copy-data";
    fs::create_directories(data);
    std::ofstream(dir / "copy-script.txt")
        << "wait 20\nscreenshot " << (dir / "painted.png").string() << "\n";
    const std::string command = (copy / "volley").string() + " --headless --seed 4 --data-dir '" +
                                data.string() + "' --script '" + (dir / "copy-script.txt").string() +
                                "' 2>'" + (dir / "copy-err.txt").string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << e2e::ReadAll(dir / "copy-err.txt");
    const std::string err = e2e::ReadAll(dir / "copy-err.txt");
    EXPECT_NE(err.find("art: the baked art is not used"), std::string::npos) << err;
    EXPECT_NE(err.find("another build"), std::string::npos) << err;

    const std::string bakedPng = e2e::ReadAll(dir / "baked.png"),
                      paintedPng = e2e::ReadAll(dir / "painted.png");
    ASSERT_FALSE(bakedPng.empty());
    EXPECT_TRUE(bakedPng == paintedPng) << "the two first frames differ";
    fs::remove_all(dir);
}

}  // namespace
