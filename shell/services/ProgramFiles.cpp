#include "shell/services/ProgramFiles.h"

#include <sys/stat.h>

#include <filesystem>

namespace ProgramFiles {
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

}  // namespace ProgramFiles
