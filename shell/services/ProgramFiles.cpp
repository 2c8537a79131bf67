#include "shell/services/ProgramFiles.h"

#include <sys/stat.h>

#include <filesystem>

namespace ProgramFiles {

#ifdef __EMSCRIPTEN__
namespace {

// A page's program has no file of its own to look at. The build writes a digest of the
// linked program over the dots (tools/web/stamp.py), and the page puts the files made
// beside the program into kFolder before the start (platform/web/page/pre.js).
constexpr const char* kFolder = "/program/";
constexpr size_t kMarkBytes = sizeof("volley-program-stamp:") - 1;
volatile char gStampSlot[] =
    "volley-program-stamp:................................................................";

}  // namespace

std::string BesideProgram(const char* name) {
    return std::string(kFolder) + name;
}

std::string StampOf(const std::string&) {
    return {};
}

std::string OwnStamp() {
    std::string digest;
    for (size_t i = kMarkBytes; i + 1 < sizeof gStampSlot; ++i) digest += gStampSlot[i];
    // Never stamped (a program linked without the page's build): nothing baked is its own.
    if (digest.find('.') != std::string::npos) return {};
    return "page program " + digest;
}
#else
namespace {

constexpr const char* kOwnProgram = "/proc/self/exe";

}  // namespace

std::string BesideProgram(const char* name) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink(kOwnProgram, ec);
    if (ec) return {};
    return (program.parent_path() / name).string();
}

std::string StampOf(const std::string& program) {
    // What is baked is made by the program's own code, so a file is good for the program
    // file that made it. Every new link changes the program's time of change (kept to the
    // nanosecond); a copy of the program made without keeping that time makes it again.
    struct stat info {};
    if (::stat(program.c_str(), &info) != 0) return {};
    return "program of " + std::to_string(info.st_size) + " bytes changed at " +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

std::string OwnStamp() {
    return StampOf(kOwnProgram);
}
#endif

}  // namespace ProgramFiles
