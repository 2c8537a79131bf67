#pragma once
// The desktop's remote settings: a JSON object in remote_settings.json in the player's
// data folder, e.g. {"ball_bonus": 2}. The file is read again whenever its modification
// time or size changes, checked from Update at most once per poll interval of real
// time, and every new set of values raises the update notification, so a setting can be
// tuned while the game runs. No file means every key reads as its default.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/interop/RemoteSettings.h"

namespace service {

class RemoteSettingsFile : public platform::interop::RemoteSettingsBackend {
public:
    RemoteSettingsFile(std::string path, double pollSeconds)
        : path_(std::move(path)), pollSeconds_(pollSeconds) {}

    int GetInt(std::string_view key, int fallback) override;

    // Checks the file now; raises the notification when the values were refreshed (and
    // always at the first check, so that whoever subscribed early reads them).
    void Poll();
    // Poll, unless the last check is less than the poll interval of real time ago.
    void Update();

private:
    struct Seen {
        bool exists = false;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Seen&) const = default;
    };

    std::string path_;
    double pollSeconds_;
    std::optional<std::chrono::steady_clock::time_point> lastPoll_;
    std::optional<Seen> seen_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace service
