/*
 * Finds and reads text files by name in an ordered list of folders kept for the whole process.
 * SetSearchPath replaces that list, and LoadText checks the name, then tries each folder until a
 * regular file turns up. Failures come back as nullopt or an empty string with a log line, and the
 * file checks use error codes instead of exceptions. DefaultDataDir only works out a folder; it
 * takes effect once a caller puts it in the search path.
 */
#include "platform/foundation/Resources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/foundation/Log.h"

namespace platform {
namespace {

// A function-local static is built on first use, so the list is ready even for a call made during
// static initialization.
std::vector<std::string>& Dirs() {
    static std::vector<std::string> dirs;
    return dirs;
}

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

// A refused name may hold anything; the log gets it with control bytes made visible.
std::string Printable(std::string_view name) {
    std::string out;
    for (unsigned char c : name) {
        // Tab, for example, comes out as the four characters \x09, so a name can't break the log
        // line. Bytes from 0x80 up pass unchanged, which keeps UTF-8 names readable.
        if (c < 0x20 || c == 0x7f) {
            static const char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

void Resources::SetSearchPath(std::vector<std::string> dirs) {
    std::erase_if(dirs, [](const std::string& dir) { return dir.empty(); });
    Dirs() = std::move(dirs);
}

const std::vector<std::string>& Resources::SearchPath() {
    return Dirs();
}

bool Resources::IsPlainName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the searched set; without it the view would end
    // before that byte. ".." is refused anywhere in the name, so "a..b" fails too.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!IsPlainName(name)) {
        Log::Error("resource name refused: \"" + Printable(name) + "\"");
        return std::nullopt;
    }
    const std::string plain(name);
    const std::string withExtension = plain + ".txt";
    for (const std::string& dir : Dirs()) {
        for (const std::string* candidate : {&plain, &withExtension}) {
            const std::filesystem::path path = std::filesystem::path(dir) / *candidate;
            if (!IsRegularFile(path)) continue;
            if (auto text = ReadFile(path)) return text;
            // A file that exists but can't be read ends the search, so a later folder's copy
            // doesn't silently stand in for it.
            Log::Error("cannot read resource file " + path.string());
            return std::nullopt;
        }
    }
    Log::Debug("resource not found: " + plain);
    return std::nullopt;
}

std::string Resources::DataDirNear(const std::filesystem::path& executableDir) {
    // For /opt/game/bin the first candidate is /opt/game/bin/../data, returned in normal form as
    // /opt/game/data.
    for (const std::filesystem::path& candidate : {executableDir / ".." / "data", executableDir / "data"}) {
        if (IsDirectory(candidate)) return candidate.lexically_normal().string();
    }
    return {};
}

std::string Resources::DefaultDataDir() {
    std::error_code ec;
    // On Linux this link names the running program, so the result doesn't depend on the working
    // directory.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::string near = DataDirNear(executable.parent_path());
        if (!near.empty()) return near;
    }
#ifdef VOLLEY_SHIPPED_DATA_DIR
    if (IsDirectory(VOLLEY_SHIPPED_DATA_DIR)) return VOLLEY_SHIPPED_DATA_DIR;
#endif
    Log::Error("no game data folder found next to the executable");
    return {};
}

}  // namespace platform
