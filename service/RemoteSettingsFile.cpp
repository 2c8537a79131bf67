/*
 * Answers integer settings from a JSON object held in memory and refreshes it from disk. Update
 * limits how often Poll looks, and Poll reads the file only when its existence, time or size
 * differs from the last look. GetInt never touches the disk, so a changed file shows only after a
 * Poll has noticed it.
 */
#include "service/RemoteSettingsFile.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

namespace service {

int RemoteSettingsFile::GetInt(std::string_view key, int fallback) {
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (found->is_number_integer()) {
        const auto value = found->get<int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    } else if (found->is_number_float()) {
        const double value = found->get<double>();
        // A whole number written as 2.0 reads as 2, while 2.5 gives the fallback, as does NaN,
        // which never equals itself.
        if (std::trunc(value) == value && std::fabs(value) <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    return fallback;
}

void RemoteSettingsFile::Update() {
    const auto now = std::chrono::steady_clock::now();
    if (lastPoll_ && std::chrono::duration<double>(now - *lastPoll_).count() < pollSeconds_) return;
    Poll();
}

void RemoteSettingsFile::Poll() {
    // Set here and not in Update, so a direct call of Poll also postpones the next timed check.
    lastPoll_ = std::chrono::steady_clock::now();
    Seen now;
    std::error_code ec;
    now.exists = std::filesystem::is_regular_file(path_, ec);
    if (now.exists) {
        now.time = std::filesystem::last_write_time(path_, ec);
        now.size = std::filesystem::file_size(path_, ec);
    }
    const bool first = !seen_;
    if (!first && *seen_ == now) return;
    // Remembered before parsing, so a damaged file is not parsed again until it changes.
    seen_ = now;

    if (!now.exists) {
        values_ = nlohmann::json::object();
    } else {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::optional<nlohmann::json> tree = platform::Json::Parse(text.str());
        if (!tree || !tree->is_object()) {
            // Said once per change of the file, and the values read before stay.
            platform::Log::Error("service stand-in: " + path_ +
                                 " is not a JSON object; the settings stay as they were");
            // A damaged file at the first check goes on to the notification, with the values still
            // empty.
            if (!first) return;
        } else {
            values_ = std::move(*tree);
            platform::Log::Debug("service stand-in: remote settings read from " + path_);
        }
    }
    platform::interop::RemoteSettings::RaiseUpdated();
}

}  // namespace service
