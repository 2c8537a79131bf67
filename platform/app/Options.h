#pragma once
// The command line of the game.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Options {
    bool headless = false;
    std::optional<long long> frames;  // stop after this many frames
    std::optional<unsigned> seed;
    std::optional<std::string> dataDir;
    std::optional<int> level;  // start the play scene on this level
    std::optional<std::string> resourceDir;
    std::optional<std::string> script;
    bool dumpState = false;
    std::vector<std::string> extra;  // options the game itself understands ("--autoplay N")

    // Parses argv; on a malformed command line returns nullopt and fills error.
    static std::optional<Options> Parse(int argc, const char* const* argv, std::string& error,
                                        const std::string& program = "game");
    static std::string Usage(const std::string& program);
};

}  // namespace platform
