#pragma once
// The desktop stand-in of the phone's local-notification plugin: the Java class the
// game's notification backend calls, registered with the interop seam under the same
// name. It keeps the schedule in notification_schedule.json in the player's data folder
// (NotificationSchedule.h), cancels as told, and, while the game runs, shows each
// reminder when it falls due: through the desktop's notification service where there is
// one (and when asked to use it), in the log otherwise. Reminders that fell due while
// the game was closed are logged as missed at Install: a closed desktop game cannot
// show them.
//
//   setAppActivity(int)   1 the game is in front, 0 in the background
//   startNotify(String title, String content, String smallIcon, String bigIcon,
//               int sound, int vibrate, long delayMs, int id, String activity)
//   cancelNotify(int id)
//   cancelAllNotify()
#include <string>

#include "service/Clock.h"
#include "service/EventsLog.h"

namespace service {

struct NotificationPluginOptions {
    // Wall time by default: the device shows reminders on the real clock, whatever the
    // game's time does.
    Clock clock;
    // Shows due reminders on the desktop (windowed runs); headless runs only log them.
    bool desktopNotifications = false;
    // Where every call of the game is recorded (the stand-in's events log); none if null.
    EventsLog* events = nullptr;
};

class NotificationPlugin {
public:
    static constexpr const char* kPluginClass = "com.volley.notification.LocalNotification";
    static constexpr const char* kScheduleFile = "notification_schedule.json";

    // Registers the class (again, if it was). An empty data folder keeps the schedule
    // in memory.
    static void Install(const std::string& dataDir, NotificationPluginOptions options = {});
    // Shows what has fallen due, then writes the schedule if it changed since the last
    // frame (one write for a whole new set). Cheap when nothing has.
    static void Update();
    // Writes the schedule now if it changed.
    static void Flush();
    static void Uninstall();
    static bool IsInstalled();
};

}  // namespace service
