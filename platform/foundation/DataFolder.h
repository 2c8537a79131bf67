#pragma once
// The player's own data folder (preferences, saved state). Chosen once at start-up, for
// an application named e.g. "volley": the command-line value, else $VOLLEY_DATA_DIR,
// else $XDG_DATA_HOME/volley, else $HOME/.local/share/volley. Empty variables count as
// unset.
#include <optional>
#include <string>

namespace platform {

class DataFolder {
public:
    // Picks the folder, creates it with its parents and remembers it. The path is returned
    // even when it cannot be created (one error line); whoever writes there then fails
    // on its own terms, e.g. the preferences store falls back to memory.
    static std::string Resolve(std::optional<std::string> commandLine, const std::string& appName);
    // The folder chosen by the last Resolve; empty before the first.
    static const std::string& Path();
};

}  // namespace platform
