#pragma once
// The reminders the game has scheduled with the device, as the desktop's notification
// plugin keeps them: notification_schedule.json in the player's data folder, readable by
// a player and by tests, rewritten whole after every change:
//     {"appActive": true,
//      "scheduled": [{"id": 1, "title": "...", "content": "...", "due": "2026-12-26 12:00:00",
//                     "dueUnixMs": 1798257600000, "smallIcon": "...", "bigIcon": "...",
//                     "sound": true, "vibrate": false, "activity": "..."}]}
// Soonest first. One reminder per id: scheduling an id again replaces it.
#include <cstdint>
#include <string>
#include <vector>

namespace service {

struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string content;
    int64_t dueUnixMs = 0;
    std::string smallIcon;
    std::string bigIcon;
    bool sound = false;
    bool vibrate = false;
    std::string activity;  // what a tap on it opens
};

class NotificationSchedule {
public:
    // An empty path keeps the schedule in memory only.
    explicit NotificationSchedule(std::string path = {}) : path_(std::move(path)) {}

    // Reads the file; a missing one is an empty schedule, a damaged one is moved aside
    // (one error line) and the schedule starts empty.
    void Load();

    void Put(const ScheduledNotification& notification);
    // False when no reminder has the id.
    bool Cancel(int id);
    void CancelAll();
    // Takes out every reminder due at `nowUnixMs` (soonest first) and returns them.
    std::vector<ScheduledNotification> TakeDue(int64_t nowUnixMs);

    const std::vector<ScheduledNotification>& Entries() const { return entries_; }
    bool AppActive() const { return appActive_; }
    void SetAppActive(bool active);

private:
    void Save() const;

    std::string path_;
    std::vector<ScheduledNotification> entries_;
    bool appActive_ = true;
};

}  // namespace service
