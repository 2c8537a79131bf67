// levelgen: writes the game's level texts and start-ball table. See tools/levelgen/README.md.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/foundation/Log.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelStats.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/Options.h"

using namespace levelgen;

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << "levelgen: " << parsed.error << "\n" << Usage();
        return 2;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::cout << Usage();
        return 0;
    }

    const std::filesystem::path out(options.outDir);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec || !std::filesystem::is_directory(out, ec)) {
        platform::Log::Error("levelgen: cannot use output folder " + out.string());
        return 1;
    }

    // The start-ball table needs a line for every level up to the last one, so the levels
    // before --first are generated too (each from its own seed, exactly as in a full run).
    std::vector<Level> levels;
    levels.reserve(options.last);
    for (int number = 1; number <= options.last; ++number)
        levels.push_back(GenerateLevel(number, options.seed));

    std::cout << CsvHeader() << "\n";
    for (int number = options.first; number <= options.last; ++number) {
        const Level& level = levels[number - 1];
        if (!WriteTextFile(out / LevelFileName(number), LevelText(level))) return 1;
        std::cout << CsvLine(StatsOf(level, HitsPerBallFor(number))) << "\n";
    }
    if (!WriteTextFile(out / kStartBallsFileName, StartBallsText(levels))) return 1;
    return 0;
}
