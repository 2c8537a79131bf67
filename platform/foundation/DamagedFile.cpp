/*
 * Renames a damaged file to an unused name beside it, then gives its SQLite companions the same
 * new stem. The main file goes first: if it cannot be moved, the call ends with the companions
 * untouched.
 */
#include "platform/foundation/DamagedFile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// Looks at a link itself, not its target, so a dangling link still counts as a taken name.
bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string AsideName(const std::string& path) {
    const std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    // Two damaged files within one second must not overwrite each other.
    for (int n = 1; Exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

bool MoveDamagedFileAside(const std::string& path, std::string& aside, std::string& error) {
    // Set before the rename is tried, so aside holds the intended name even when the call returns
    // false.
    aside = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::string companion = path + suffix;
        if (!Exists(companion)) continue;
        std::filesystem::rename(companion, aside + suffix, ec);
        if (ec) std::filesystem::remove(companion, ec);
    }
    return true;
}

}  // namespace platform
