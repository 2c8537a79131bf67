#include "notifications/NotificationTime.h"

#include <algorithm>
#include <ctime>

namespace NotificationTime {
namespace {

std::tm LocalTm(TimePoint t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return tm;
}

int64_t MillisecondsSinceEpoch(TimePoint t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Local midnight of tm's day plus `days`, at `at`, as Unix milliseconds.
int64_t LocalMoment(std::tm day, int days, ClockTime at) {
    // Summed wide: a day of the month near the int's ends must not wrap.
    day.tm_mday = static_cast<int>(std::clamp<int64_t>(int64_t{day.tm_mday} + days, -1'000'000, 1'000'000));
    day.tm_hour = at.hour;
    day.tm_min = at.minute;
    day.tm_sec = at.second;
    day.tm_isdst = -1;  // whatever the clock says on that day
    return static_cast<int64_t>(std::mktime(&day)) * 1000;
}

// Refuses signs, spaces and an empty text. Its caller passes at most four characters, so `out`
// cannot overflow.
bool ReadDigits(std::string_view text, int& out) {
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return !text.empty();
}

}  // namespace

int64_t UntilDayAt(TimePoint now, int days, ClockTime at) {
    return LocalMoment(LocalTm(now), days, at) - MillisecondsSinceEpoch(now);
}

int Weekday(TimePoint now) {
    return LocalTm(now).tm_wday;
}

std::optional<int64_t> UntilDate(TimePoint now, std::string_view date, ClockTime at) {
    // The length is tested first, so the indexes and the substr calls below stay inside the text.
    if (date.size() != 10 || date[2] != '/' || date[5] != '/') return std::nullopt;
    int day = 0, month = 0, year = 0;
    if (!ReadDigits(date.substr(0, 2), day) || !ReadDigits(date.substr(3, 2), month) ||
        !ReadDigits(date.substr(6, 4), year))
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    const int64_t moment = LocalMoment(tm, 0, at);
    // mktime rolls 31/02 over into March: such a date does not exist.
    std::tm check{};
    const std::time_t seconds = static_cast<std::time_t>(moment / 1000);
    localtime_r(&seconds, &check);
    // 31/02/2025 comes back as 3 March, so its day no longer matches.
    if (check.tm_mday != day || check.tm_mon != month - 1 || check.tm_year != year - 1900)
        return std::nullopt;
    return moment - MillisecondsSinceEpoch(now);
}

}  // namespace NotificationTime
