/*
 * Chooses the player's data folder, makes the path absolute, creates it and keeps it in one
 * process-wide string that Path hands out. Problems with the folder are logged, not returned, so
 * Resolve gives back a path in either case.
 */
#include "platform/foundation/DataFolder.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/foundation/Log.h"

namespace platform {
namespace {

// A static inside a function is built on first use, so Path can be called at any time, even before
// Resolve.
std::string& Resolved() {
    static std::string path;
    return path;
}

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// "volley" -> "VOLLEY_DATA_DIR".
std::string EnvName(const std::string& appName) {
    std::string name;
    // Characters other than letters and digits become underscores: "my-game" gives
    // "MY_GAME_DATA_DIR". isalnum is undefined for negative values, hence the cast.
    for (char c : appName) name += std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(c) : '_';
    return name + "_DATA_DIR";
}

// The first source with a non-empty value wins. An empty command-line value falls through to the
// environment, just as an empty variable does.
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
    // If the absolute path cannot be worked out, dir stays as chosen. Normalising works on the
    // text alone, so "a/../b" becomes "b" without a look at the disk.
    if (!ec) dir = absolute.lexically_normal();
    // This call resets ec, so an error left by absolute() is not mistaken for a failure to create
    // the folder.
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("cannot create the data folder " + dir.string() + ": " + ec.message());
    Resolved() = dir.string();
    Log::Debug("data folder: " + Resolved());
    return Resolved();
}

const std::string& DataFolder::Path() {
    return Resolved();
}

}  // namespace platform
