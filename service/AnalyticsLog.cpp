/*
 * Turns each analytics call into one entry of the shared events log, carrying the call's name and
 * its arguments as a JSON array in parameter order. Nothing is kept here, so the EventsLog must
 * outlive this object.
 */
#include "service/AnalyticsLog.h"

#include <cmath>
#include <string>

namespace service {

using platform::interop::ToString;

void AnalyticsLog::Initialize() {
    events_.Record("analytics", "Initialize");
}

void AnalyticsLog::AdEvent(platform::interop::AdAction action, platform::interop::AdFormat format,
                           std::string_view adNetwork, std::string_view placement) {
    events_.Record("analytics", "AdEvent",
                   {std::string(ToString(action)), std::string(ToString(format)), std::string(adNetwork),
                    std::string(placement)});
}

void AnalyticsLog::DesignEvent(std::string_view eventId, std::optional<double> value) {
    // The array has one element without a usable value and two with one: "level:3" with 2.5 is
    // recorded as ["level:3",2.5].
    nlohmann::ordered_json args = nlohmann::ordered_json::array();
    args.push_back(std::string(eventId));
    // JSON has no NaN or infinity; such a value is recorded as no value.
    if (value && std::isfinite(*value)) args.push_back(*value);
    events_.Record("analytics", "DesignEvent", args);
}

}  // namespace service
