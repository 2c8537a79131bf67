#pragma once
// The stand-in's sense of "now", for cool-downs, offer expiry, day counters and the
// events log. By default it is the wall clock read at Install plus the game time the
// main loop has passed to Update since: the game's widgets count their cool-downs in
// game time, and a headless run goes far faster than real time, so a service counting
// wall time would still be cooling down when the widget offers the claim. Tests and
// tools can put any clock in its place.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace service {

using TimePoint = std::chrono::system_clock::time_point;
using Clock = std::function<TimePoint()>;

class ServiceClock {
public:
    // An empty `override` gives the default described above.
    explicit ServiceClock(Clock override = {});

    TimePoint Now() const;
    int64_t NowSeconds() const;  // Unix seconds
    void AdvanceGameTime(double seconds);

private:
    Clock override_;
    TimePoint start_;
    double gameSeconds_ = 0;
};

int64_t UnixSeconds(TimePoint t);
int64_t UnixMilliseconds(TimePoint t);
// The local calendar day of t, "2024-03-13": daily counters belong to one of these and
// start again at local midnight.
std::string LocalDay(TimePoint t);
std::string LocalDay(int64_t unixSeconds);
// "2024-03-13 09:05:00", local time.
std::string LocalDateTime(int64_t unixSeconds);

}  // namespace service
