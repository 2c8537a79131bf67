#pragma once
// The desktop's analytics package: every ad event and design event goes to the events
// log (source "analytics").
#include "platform/interop/Analytics.h"
#include "service/EventsLog.h"

namespace service {

class AnalyticsLog : public platform::interop::AnalyticsBackend {
public:
    explicit AnalyticsLog(EventsLog& events) : events_(events) {}

    void Initialize() override;
    void AdEvent(platform::interop::AdAction action, platform::interop::AdFormat format,
                 std::string_view adNetwork, std::string_view placement) override;
    void DesignEvent(std::string_view eventId, std::optional<double> value) override;

private:
    EventsLog& events_;
};

}  // namespace service
