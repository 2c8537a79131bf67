#pragma once
// One reminder the game schedules: what it says, and when it is due, counted from the
// moment the notification system starts.
#include <cstddef>
#include <string>
#include <vector>

enum class NotificationType { Once = 0, Repeat = 1 };

enum class NotificationTimeType {
    DelayTime = 0,        // delayTime seconds from now
    DelayDate = 1,        // delayDate days from today, at the exact time
    DelayDateInWeek = 2,  // the next dateInWeek (Sunday 0 .. Saturday 6), at the exact time
    SpecificDate = 3,     // exactDate ("dd/MM/yyyy"), at the exact time
};

// What a definition may hold. Every value outside these is brought inside when the data
// file is read (with one log line), so that ids, days and delays stay well inside their
// types and a series cannot grow the schedule without end.
namespace NotificationBounds {
inline constexpr int kMaxId = 1'000'000;            // |id| and |repeatitionID|
inline constexpr int kMaxRepeatTimes = 100;         // members of one series
inline constexpr int kMaxDelayTime = 366 * 86'400;  // seconds: a year
inline constexpr int kMaxDelayDate = 366;           // days
inline constexpr size_t kMaxItems = 64;             // definitions in the file
inline constexpr size_t kMaxContentTexts = 16;      // candidate texts of one definition
inline constexpr size_t kMaxTextBytes = 512;        // title, each text, each icon name
}  // namespace NotificationBounds

struct NotificationItem {
    int id = 0;  // also the base id of a repeated series
    std::string title;
    std::vector<std::string> content;  // one is picked at random for each notification sent
    std::string small_icon;
    std::string big_icon;
    bool hasSound = true;
    bool hasVibrate = false;
    NotificationType notificationType = NotificationType::Once;
    NotificationTimeType notificationTimeType = NotificationTimeType::DelayTime;
    int delayTime = 0;   // seconds
    int delayDate = 0;   // days
    int dateInWeek = 0;  // Sunday 0 .. Saturday 6
    int exactHour = 0;
    int exactMinute = 0;
    int exactSecond = 0;
    std::string exactDate;  // "25/12/2026"
    int repeatTimes = 0;
};
