#pragma once
// What the game reported to the service (events, windows, offers opened and closed,
// levels, pages, calls the stand-in does nothing else with) and what it recorded with
// the analytics package: one JSON object a line, appended to service_events.jsonl in the
// player's data folder:
//     {"time":1710331200000,"source":"TQSdk","call":"onEvent","args":["PopOpen","{\"source\":\"3\"}"]}
// "time" is milliseconds of the stand-in's clock. A file above 8 MB at Open is moved to
// service_events.jsonl.1 so it cannot grow without end.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/interop/Value.h"

namespace service {

// A call's arguments as the log writes them: a JSON list, null for a missing value.
nlohmann::ordered_json ArgsToJson(const std::vector<platform::interop::Value>& args);

class ServiceClock;

class EventsLog {
public:
    EventsLog() = default;
    ~EventsLog();
    EventsLog(const EventsLog&) = delete;
    EventsLog& operator=(const EventsLog&) = delete;

    // An empty path records nothing.
    void Open(const std::string& path, const ServiceClock& clock);
    void Close();

    void Record(std::string_view source, std::string_view call,
                const nlohmann::ordered_json& args = nlohmann::ordered_json::array());

private:
    std::FILE* file_ = nullptr;
    const ServiceClock* clock_ = nullptr;
    std::string path_;
    bool failed_ = false;
};

}  // namespace service
