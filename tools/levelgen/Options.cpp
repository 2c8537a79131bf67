#include "tools/levelgen/Options.h"

#include <limits>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/TextNumbers.h"

namespace levelgen {

std::string Usage() {
    return "usage: levelgen --out DIR [--seed N] [--first A --last B]\n"
           "  writes mapdataA .. mapdataB and ball_starting (levels 1..B) into DIR and prints\n"
           "  one CSV line per written level (rows, bricks, highest number, max score, ...).\n"
           "  defaults: --seed " +
           std::to_string(kDefaultSeed) + " --first 1 --last " + std::to_string(kLevelCount) + "\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    Options options;
    options.seed = kDefaultSeed;
    bool haveOut = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return {options, {}};
        }
        if (arg != "--out" && arg != "--seed" && arg != "--first" && arg != "--last")
            return {std::nullopt, "unknown option " + arg};
        if (i + 1 == args.size()) return {std::nullopt, arg + " needs a value"};
        const std::string& value = args[++i];
        if (arg == "--out") {
            if (value.empty()) return {std::nullopt, "--out needs a folder"};
            options.outDir = value;
            haveOut = true;
        } else if (arg == "--seed") {
            std::optional<long long> n = ReadNumber(value, 0, std::numeric_limits<uint32_t>::max());
            if (!n) return {std::nullopt, "--seed takes a number from 0 to 4294967295, not " + value};
            options.seed = static_cast<uint32_t>(*n);
        } else {
            std::optional<long long> n = ReadNumber(value, 1, kHighestLevel);
            if (!n)
                return {std::nullopt,
                        arg + " takes a level from 1 to " + std::to_string(kHighestLevel) + ", not " + value};
            (arg == "--first" ? options.first : options.last) = static_cast<int>(*n);
        }
    }
    if (!haveOut) return {std::nullopt, "--out DIR is required"};
    if (options.first > options.last) return {std::nullopt, "--first is above --last"};
    return {options, {}};
}

}  // namespace levelgen
