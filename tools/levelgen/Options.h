#pragma once
// The command line: levelgen --out DIR [--seed N] [--first A --last B]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace levelgen {

constexpr int kLevelCount = 500;
// Far above any level map; keeps a mistyped number from filling a disk.
constexpr int kHighestLevel = 100000;

struct Options {
    std::string outDir;
    uint32_t seed = 1;
    int first = 1;
    int last = kLevelCount;
    bool help = false;
};

struct ParsedOptions {
    std::optional<Options> options;  // empty when the line was refused
    std::string error;               // why it was refused
};

// args excludes the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace levelgen
