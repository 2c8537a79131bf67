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

    // Takes `dir` for this process: a lock on "<appName>.lock" in it, held until the
    // process ends or the next Lock. The system lets go of it however the process ends,
    // so a killed game leaves nothing stale behind. False, with `why` set, when another
    // running program holds it: two games writing one folder would lose the player's
    // changes. A folder where no lock can be made (read-only, missing) is not refused,
    // after one log line: whoever writes there fails on its own terms.
    static bool Lock(const std::string& dir, const std::string& appName, std::string& why);
    // Lets go of the lock, if one is held.
    static void Unlock();
};

}  // namespace platform
