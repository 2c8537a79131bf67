/*
 * Supplies the current time and turns times into Unix counts and local text. Without an override,
 * Now adds the accumulated game seconds to the wall time taken at construction, so that time moves
 * only through AdvanceGameTime.
 */
#include "service/Clock.h"

#include <cmath>
#include <ctime>
#include <utility>

namespace service {
namespace {

std::string FormatLocal(int64_t unixSeconds, const char* format) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // A time the C library cannot convert gives an empty string. The longest format used here
    // needs 19 characters for a four-digit year, which fits the buffer with its end mark.
    if (!localtime_r(&t, &local)) return {};
    char text[32];
    const size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

}  // namespace

ServiceClock::ServiceClock(Clock override)
    : override_(std::move(override)), start_(std::chrono::system_clock::now()) {}

TimePoint ServiceClock::Now() const {
    if (override_) return override_();
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(gameSeconds_));
}

int64_t ServiceClock::NowSeconds() const {
    return UnixSeconds(Now());
}

void ServiceClock::AdvanceGameTime(double seconds) {
    // One NaN added to the sum would spoil every later reading, and a negative step would turn
    // time back, so both are ignored, as are zero and infinity.
    if (std::isfinite(seconds) && seconds > 0) gameSeconds_ += seconds;
}

int64_t UnixSeconds(TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

int64_t UnixMilliseconds(TimePoint t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

std::string LocalDay(TimePoint t) {
    return LocalDay(UnixSeconds(t));
}
std::string LocalDay(int64_t unixSeconds) {
    return FormatLocal(unixSeconds, "%Y-%m-%d");
}
std::string LocalDateTime(int64_t unixSeconds) {
    return FormatLocal(unixSeconds, "%Y-%m-%d %H:%M:%S");
}

}  // namespace service
