/*
 * Checks the level text, the start-ball table and the file writing against known contents. The
 * level text makes a round trip: a small level with a different number in every cell is written,
 * then read back last number first, so a mirrored, shifted or swapped cell shows up. The file test
 * works in a temporary folder of its own, which it clears before and after.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/foundation/Log.h"
#include "tools/levelgen/LevelWriter.h"

using namespace levelgen;

namespace {

// The game's reading: keys before the full stop, values after, commas between, the
// text's last number first. Every token must be a number here, so a stray comma fails.
std::vector<int> ReadBack(std::string_view list) {
    std::vector<int> entries;
    size_t begin = 0;
    // `<=` lets the piece after a trailing comma be read too: "1," has a second, empty token at
    // begin 2, which fails below. With no further comma, end is the size and begin moves past it,
    // which ends the loop.
    while (begin <= list.size()) {
        size_t end = std::min(list.find(',', begin), list.size());
        std::string_view token = list.substr(begin, end - begin);
        while (!token.empty() && (token.front() == '\n' || token.front() == ' ')) token.remove_prefix(1);
        while (!token.empty() && (token.back() == '\n' || token.back() == ' ')) token.remove_suffix(1);
        int n = 0;
        auto [at, error] = std::from_chars(token.data(), token.data() + token.size(), n);
        EXPECT_TRUE(error == std::errc() && at == token.data() + token.size()) << "token \"" << token << "\"";
        // Inserting at the front turns the order round: "1,2,3" becomes 3, 2, 1.
        entries.insert(entries.begin(), n);
        begin = end + 1;
    }
    return entries;
}

Level TwoRowLevel() {
    Level level;
    level.number = 7;
    for (int r = 0; r < 2; ++r) {
        Row row;
        // Row 1, column 4 holds key 14 and value 114, so a key cannot pass for a value.
        for (int c = 0; c < kColumns; ++c) row[c] = {r * 10 + c, 100 + r * 10 + c};
        level.rows.push_back(row);
    }
    return level;
}

}  // namespace

TEST(LevelWriter, TheLastTextRowIsTheBottomOfTheFirstScreen) {
    const Level level = TwoRowLevel();
    const std::string text = LevelText(level);
    const size_t stop = text.find('.');
    ASSERT_NE(stop, std::string::npos);
    EXPECT_EQ(text.find('.', stop + 1), std::string::npos);
    const std::vector<int> keys = ReadBack(std::string_view(text).substr(0, stop));
    const std::vector<int> values = ReadBack(std::string_view(text).substr(stop + 1));
    ASSERT_EQ(keys.size(), 18u);
    ASSERT_EQ(values.size(), 18u);
    // Entry 0 is cell 0, the right end of the bottom row; entry 8 its left end.
    for (int i = 0; i < 18; ++i) {
        // Entry 10 is row 1, column 8 - 1 = 7: key 17, value 117.
        const Cell& cell = level.rows[i / kColumns][kColumns - 1 - i % kColumns];
        EXPECT_EQ(keys[i], cell.key) << "entry " << i;
        EXPECT_EQ(values[i], cell.value) << "entry " << i;
    }
    // Rows of nine, top row first, as a designer reads them.
    EXPECT_TRUE(text.starts_with("10,11,12,13,14,15,16,17,18,\n0,1,2,3,4,5,6,7,8\n.\n")) << text;
}

TEST(LevelWriter, StartBallTableHasALinePerLevelAndNoEmptyLastLine) {
    std::vector<Level> levels(3);
    levels[0].startBalls = 3;
    levels[1].startBalls = 12;
    levels[2].startBalls = 7;
    EXPECT_EQ(StartBallsText(levels), "3\n12\n7");
    EXPECT_EQ(LevelFileName(12), "mapdata12");
}

TEST(LevelWriter, WritesWholeFilesAndReportsAFolderItCannotWrite) {
    // The process id keeps test runs going on at once out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("volley_levelgen_writer_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    ASSERT_TRUE(WriteTextFile(dir / "mapdata1", "old"));
    // A second write to the same name has to replace the first text, not add to it.
    ASSERT_TRUE(WriteTextFile(dir / "mapdata1", "1,0\n.\n5,0\n"));
    std::ifstream in(dir / "mapdata1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1,0\n.\n5,0\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "mapdata1.part"));

    // Capturing starts after the good writes, so the one error counted is that of the missing
    // folder.
    platform::LogCapture log;
    EXPECT_FALSE(WriteTextFile(dir / "missing" / "mapdata2", "x"));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("mapdata2"));
    std::filesystem::remove_all(dir);
}
