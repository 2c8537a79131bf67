#pragma once
// Text resources by name: level texts ("mapdata12"), the start-ball table ("ball_starting").
// A name is looked up in each search folder in order, first hit wins, as given and then
// with ".txt" appended. Names come from outside (level numbers, data files), so a name
// that could leave the folders is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Resources {
public:
    // Usually { --resource-dir override, DefaultDataDir() }. Empty entries are skipped.
    static void SetSearchPath(std::vector<std::string> dirs);
    static const std::vector<std::string>& SearchPath();

    // The file's bytes (a leading UTF-8 byte-order mark removed), or nullopt when the name
    // is refused or no folder has it. Either case logs one line.
    static std::optional<std::string> LoadText(std::string_view name);

    // A plain name: not empty, no '/', '\\', "..", or NUL.
    static bool IsPlainName(std::string_view name);

    // The game's shipped data folder: <executable dir>/../data, then <executable dir>/data,
    // then the folder the build recorded; the first that exists. Empty when none does.
    static std::string DefaultDataDir();
    // The first two candidates of DefaultDataDir for a given executable folder.
    static std::string DataDirNear(const std::filesystem::path& executableDir);
};

}  // namespace platform
