/*
 * Picks the player's data folder, creates it, and keeps a lock on a folder for as long as this
 * process wants it. Resolve takes its candidate from Choose, makes it absolute and stores it for
 * Path, while Lock works on the folder it is given and never looks at the stored one. The path and
 * the lock's descriptor live in function-local statics, one of each per process. Trouble with the
 * disk is logged and the caller goes on; Lock returns false for one case alone, a lock held
 * elsewhere.
 */
#include "platform/foundation/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/foundation/Log.h"

namespace platform {
namespace {

std::string& Resolved() {
    static std::string path;
    return path;
}

// -1 means no lock is held. Otherwise the open descriptor is what keeps the lock alive.
int& LockFd() {
    static int fd = -1;
    return fd;
}

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// "volley" -> "VOLLEY_DATA_DIR".
std::string EnvName(const std::string& appName) {
    std::string name;
    // The cast matters because isalnum is undefined for a negative char. "my-game" gives
    // MY_GAME_DATA_DIR.
    for (char c : appName) name += std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(c) : '_';
    return name + "_DATA_DIR";
}

std::filesystem::path Choose(const std::optional<std::string>& commandLine, const std::string& appName) {
    if (commandLine && !commandLine->empty()) return *commandLine;
    if (auto dir = Env(EnvName(appName).c_str())) return *dir;
    if (auto xdg = Env("XDG_DATA_HOME")) return std::filesystem::path(*xdg) / appName;
    if (auto home = Env("HOME")) return std::filesystem::path(*home) / ".local" / "share" / appName;
    // No home at all (a bare service account): keep the data beside the working folder.
    Log::Error("neither XDG_DATA_HOME nor HOME is set; player data goes to ./" + appName + "-data");
    return appName + "-data";
}

}  // namespace

std::string DataFolder::Resolve(std::optional<std::string> commandLine, const std::string& appName) {
    std::filesystem::path dir = Choose(commandLine, appName);
    std::error_code ec;
    // Made absolute now so that a later change of working folder does not move it.
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    // Works on the text alone, so /a/b/../c becomes /a/c without a look at the disk. When absolute
    // fails, the path stays as chosen.
    if (!ec) dir = absolute.lexically_normal();
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("cannot create the data folder " + dir.string() + ": " + ec.message());
    Resolved() = dir.string();
    Log::Debug("data folder: " + Resolved());
    return Resolved();
}

const std::string& DataFolder::Path() {
    return Resolved();
}

bool DataFolder::Lock(const std::string& dir, const std::string& appName, std::string& why) {
    // An flock belongs to one opening of the file, so a second Lock on the same folder would
    // otherwise collide with this process's own.
    Unlock();
    const std::string path = (std::filesystem::path(dir) / (appName + ".lock")).string();
    // Opened without O_TRUNC, as the content may be a running holder's process id. O_CLOEXEC keeps
    // programs started from here from inheriting the descriptor and holding the lock on after the
    // game ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot make the lock " + path + " (" + std::strerror(errno) +
                   "); another game on this folder would not be noticed");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since pread and close may overwrite errno.
        const int error = errno;
        // The holder wrote its process id in the file, for the message.
        char holder[32] = {};
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        std::string pid = n > 0 ? std::string(holder, size_t(n)) : std::string();
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        if (error == EWOULDBLOCK) {
            why = "the data folder " + dir + " is in use by another running " + appName +
                  (pid.empty() ? std::string() : " (process " + pid + ")") + "; one game per data folder";
            return false;
        }
        Log::Error("cannot lock " + path + " (" + std::strerror(error) +
                   "); another game on this folder would not be noticed");
        return true;
    }
    // Emptied before writing: "99\n" put over an older "12345\n" would leave "99\n45\n".
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Only for the message of a second game: the lock itself is the flock.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
        Log::Debug("cannot write the process id into " + path);
    LockFd() = fd;
    return true;
}

void DataFolder::Unlock() {
    if (LockFd() >= 0) ::close(LockFd());
    LockFd() = -1;
}

}  // namespace platform
