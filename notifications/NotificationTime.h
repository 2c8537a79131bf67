#pragma once
// The calendar arithmetic of reminders, in the player's local time. Days are added on
// the calendar (a day with a clock change is still one day), and every result is whole
// milliseconds from `now`, negative when the moment is already past.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace NotificationTime {

using TimePoint = std::chrono::system_clock::time_point;

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Milliseconds from `now` to today's local midnight plus `days`, at `at`.
int64_t UntilDayAt(TimePoint now, int days, ClockTime at);
// Today's weekday, Sunday 0 .. Saturday 6.
int Weekday(TimePoint now);
// Milliseconds from `now` to `date` ("dd/MM/yyyy": two-digit day and month, four-digit
// year) at `at`; nullopt for a text of another shape or a date that does not exist.
std::optional<int64_t> UntilDate(TimePoint now, std::string_view date, ClockTime at);

}  // namespace NotificationTime
