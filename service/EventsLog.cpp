/*
 * Appends recorded calls to a file, one JSON object a line. Open chooses the file and the clock,
 * Record builds and flushes one line, and Record does nothing while no file is open. The clock is
 * held by pointer, so it must outlive the recording.
 */
#include "service/EventsLog.h"

#include <filesystem>
#include <system_error>
#include <type_traits>
#include <variant>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "service/Clock.h"

namespace service {

nlohmann::ordered_json ArgsToJson(const std::vector<platform::interop::Value>& args) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const platform::interop::Value& arg : args) {
        std::visit(
            [&list](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Chosen for each alternative at compile time, so a value keeps its own JSON type:
                // a number stays a number and a string is quoted.
                if constexpr (std::is_same_v<T, std::monostate>) {
                    list.push_back(nullptr);
                } else {
                    list.push_back(v);
                }
            },
            arg);
    }
    return list;
}

namespace {

// 8 * 1,048,576 = 8,388,608 bytes; a file of exactly this size is still appended to.
constexpr std::uintmax_t kRotateBytes = 8u << 20;

}  // namespace

EventsLog::~EventsLog() {
    Close();
}

void EventsLog::Open(const std::string& path, const ServiceClock& clock) {
    Close();
    clock_ = &clock;
    path_ = path;
    failed_ = false;
    if (path.empty()) return;
    std::error_code ec;
    // For a missing file file_size returns the largest uintmax_t, which passes the comparison; !ec
    // is what then prevents the rename.
    if (std::filesystem::file_size(path, ec) > kRotateBytes && !ec) {
        std::filesystem::rename(path, path + ".1", ec);
    }
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) {
        platform::Log::Error("service stand-in: cannot open its events log " + path +
                             "; events are not recorded");
        failed_ = true;
    }
}

void EventsLog::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void EventsLog::Record(std::string_view source, std::string_view call, const nlohmann::ordered_json& args) {
    if (!file_) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = clock_ ? UnixMilliseconds(clock_->Now()) : 0;
    line["source"] = std::string(source);
    line["call"] = std::string(call);
    line["args"] = args;
    const std::string text = platform::Json::Dump(line) + "\n";
    // Flushing after each line hands it to the system, so lines already recorded outlast a crash
    // of the game.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        // One line when the disk starts refusing, not one an event.
        if (!failed_) platform::Log::Error("service stand-in: cannot write its events log " + path_);
        failed_ = true;
    } else {
        failed_ = false;
    }
}

}  // namespace service
