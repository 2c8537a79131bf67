#pragma once
// The reminders the game has scheduled with the device, as the desktop's notification
// plugin keeps them: notification_schedule.json in the player's data folder, readable by
// a player and by tests, rewritten whole after every change:
//     {"appActive": true,
//      "scheduled": [{"id": 1, "title": "...", "content": "...", "due": "2026-12-26 12:00:00",
//                     "dueUnixMs": 1798257600000, "smallIcon": "...", "bigIcon": "...",
//                     "sound": true, "vibrate": false, "activity": "..."}]}
// Soonest first. One reminder per id: scheduling an id again replaces it. Changes are
// kept in memory and written by Flush, so that a whole new set of reminders (cancel all,
// then one call per reminder) costs one write; the plugin flushes once a frame.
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

    // At most this many reminders are kept: a device holds a bounded number of alarms too.
    static constexpr size_t kMaxEntries = 512;
    // Damaged files kept beside the schedule (".damaged", ".damaged.2", ...); past that
    // the last one is replaced.
    static constexpr int kMaxDamagedCopies = 4;

    // Reads the file; a missing one is an empty schedule, a damaged one is moved aside
    // (one error line) and the schedule starts empty.
    void Load();

    // False (after a log line) when the schedule is full and the id is new.
    bool Put(const ScheduledNotification& notification);
    // False when no reminder has the id.
    bool Cancel(int id);
    void CancelAll();
    // Takes out every reminder due at `nowUnixMs` (soonest first) and returns them.
    std::vector<ScheduledNotification> TakeDue(int64_t nowUnixMs);

    const std::vector<ScheduledNotification>& Entries() const { return entries_; }
    bool AppActive() const { return appActive_; }
    void SetAppActive(bool active);

    // Writes the file when something changed since the last write. A write that fails is
    // said once, until one succeeds again.
    void Flush();
    bool Dirty() const { return dirty_; }

private:
    void Save();

    std::string path_;
    std::vector<ScheduledNotification> entries_;
    bool appActive_ = true;
    bool dirty_ = false;
    bool writeFailed_ = false;
    bool fullSaid_ = false;
};

}  // namespace service
