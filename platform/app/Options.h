#pragma once
// The command line of the game.
#include <optional>
#include <string>
#include <vector>

namespace platform {

// An option the game itself reads (from Options::extra); named here for the usage only.
struct GameOption {
    std::string name;     // "--autoplay LEVEL"
    std::string meaning;  // one line
};

struct Options {
    bool headless = false;
    std::optional<long long> frames;  // stop after this many frames
    std::optional<unsigned> seed;
    std::optional<std::string> dataDir;
    std::optional<int> level;  // start the play scene on this level
    std::optional<std::string> resourceDir;
    std::optional<std::string> script;
    bool dumpState = false;
    bool verbose = false;  // --verbose: the debug lines on standard error too, not only in the log file
    // The window's (or the headless surface's) size in pixels, to try a phone's shape.
    std::optional<int> screenWidth, screenHeight;
    // Options the runner does not know, for the game ("--autoplay N"): each one with its
    // value when the next word is not an option, in the order given.
    std::vector<std::string> extra;
    bool help = false;  // --help or -h: print Usage and stop

    // Parses argv; on a malformed command line returns nullopt and fills error.
    static std::optional<Options> Parse(int argc, const char* const* argv, std::string& error,
                                        const std::string& program = "game");
    // Refuses a forwarded option that none of the game's options names (a mistyped one);
    // fills error ("unknown option --frobnicate") and returns false.
    bool OnlyKnownExtras(const std::vector<GameOption>& gameOptions, std::string& error) const;
    static std::string Usage(const std::string& program, const std::vector<GameOption>& gameOptions = {});
};

}  // namespace platform
