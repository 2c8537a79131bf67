/*
 * Keeps the pending reminders in memory, sorted by due time, and mirrors them in a JSON file. Load
 * fills the list from the file; Put, Cancel, CancelAll, TakeDue and SetAppActive change the state
 * in memory and set dirty_; Flush calls Save only when dirty_ is set, so many changes cost one
 * write. Put and TakeDue both rely on the sort order, so whatever adds entries has to keep it. An
 * empty path turns off reading and writing.
 */
#include "service/NotificationSchedule.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "service/Clock.h"

namespace service {
namespace {

// One reminder as the file holds it. Load reads through Fields, but Save writes its keys by hand,
// so a new field has to be added to Fields, to the copy in Load and to the list in Save, under the
// same key.
struct Entry {
    int id = 0;
    std::string title;
    std::string content;
    // Readable text for people. Load ignores it and takes the time from dueUnixMs, so editing only
    // this changes nothing.
    std::string due;
    int64_t dueUnixMs = 0;
    std::string smallIcon;
    std::string bigIcon;
    bool sound = false;
    bool vibrate = false;
    std::string activity;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("title", title);
        v("content", content);
        v("due", due);
        v("dueUnixMs", dueUnixMs);
        v("smallIcon", smallIcon);
        v("bigIcon", bigIcon);
        v("sound", sound);
        v("vibrate", vibrate);
        v("activity", activity);
    }
};

struct File {
    bool appActive = true;
    std::vector<Entry> scheduled;

    template <class V>
    void Fields(V& v) {
        v("appActive", appActive);
        v("scheduled", scheduled);
    }
};

// Division rounded down, where C++ rounds towards zero, so that times before 1970 land in the
// right second: -1500 / 1000 gives -1, the remainder is not 0 and the signs differ, so the result
// is -2. 1500 gives 1. b must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The first free name among the damaged copies, or the last one when all are taken: the
// first damaged files, which show how it began, are kept.
std::string DamagedCopyPath(const std::string& path) {
    // For "s.json" the names tried are "s.json.damaged", "s.json.damaged.2" and so on up to
    // kMaxDamagedCopies.
    std::string candidate;
    for (int n = 1; n <= NotificationSchedule::kMaxDamagedCopies; ++n) {
        candidate = path + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
    return candidate;
}

}  // namespace

void NotificationSchedule::Load() {
    // Reset before any return, so a missing or damaged file leaves an empty schedule with the game
    // in front, not remains of an earlier load.
    entries_.clear();
    appActive_ = true;
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    File file;
    platform::JsonResult read = platform::Json::Read(text.str(), file);
    if (!read.ok) {
        const std::string aside = DamagedCopyPath(path_);
        std::error_code ec;
        std::filesystem::rename(path_, aside, ec);
        platform::Log::Error("notifications: " + path_ + " is damaged (" + read.error + "); moved to " +
                             aside + ", the schedule starts empty");
        return;
    }
    appActive_ = file.appActive;
    if (file.scheduled.size() > kMaxEntries) {
        platform::Log::Error("notifications: " + path_ + " holds " + std::to_string(file.scheduled.size()) +
                             " reminders; the first " + std::to_string(kMaxEntries) + " are kept");
        file.scheduled.resize(kMaxEntries);
        // Makes the next Flush write the shortened list back.
        dirty_ = true;
    }
    for (const Entry& e : file.scheduled)
        entries_.push_back(
            {e.id, e.title, e.content, e.dueUnixMs, e.smallIcon, e.bigIcon, e.sound, e.vibrate, e.activity});
    // The file may have been edited by hand, so its order is not relied on. The stable sort leaves
    // reminders with equal times in file order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const auto& a, const auto& b) { return a.dueUnixMs < b.dueUnixMs; });
}

bool NotificationSchedule::Put(const ScheduledNotification& notification) {
    // An id is in the schedule at most once after this: putting it again replaces the old entry,
    // which also works when the schedule is full, as the removal has just made room.
    const size_t replaced = std::erase_if(entries_, [&](const auto& e) { return e.id == notification.id; });
    if (!replaced && entries_.size() >= kMaxEntries) {
        if (!fullSaid_)
            platform::Log::Error("notifications: the schedule holds " + std::to_string(kMaxEntries) +
                                 " reminders; reminder #" + std::to_string(notification.id) +
                                 " and any further new ones are not kept");
        fullSaid_ = true;
        return false;
    }
    // upper_bound finds the place behind equal times, so reminders due together keep the order
    // they were put in: with 100, 200, 300 held, a new 200 goes between 200 and 300.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), notification.dueUnixMs,
                               [](int64_t due, const auto& e) { return due < e.dueUnixMs; });
    entries_.insert(at, notification);
    dirty_ = true;
    return true;
}

bool NotificationSchedule::Cancel(int id) {
    const size_t removed = std::erase_if(entries_, [id](const auto& e) { return e.id == id; });
    if (removed) dirty_ = true;
    return removed > 0;
}

void NotificationSchedule::CancelAll() {
    if (!entries_.empty()) dirty_ = true;
    entries_.clear();
    // The schedule has room again, so the message about a full one may be logged once more.
    fullSaid_ = false;
}

std::vector<ScheduledNotification> NotificationSchedule::TakeDue(int64_t nowUnixMs) {
    // Finds the first entry later than now; everything before it is due, including one due at
    // exactly this time. With 100, 200, 300 held and now at 200, the first two are taken.
    auto end = std::find_if(entries_.begin(), entries_.end(),
                            [nowUnixMs](const auto& e) { return e.dueUnixMs > nowUnixMs; });
    if (end == entries_.begin()) return {};
    std::vector<ScheduledNotification> due(entries_.begin(), end);
    entries_.erase(entries_.begin(), end);
    dirty_ = true;
    return due;
}

void NotificationSchedule::SetAppActive(bool active) {
    // Being told the same state again causes no write.
    if (active == appActive_) return;
    appActive_ = active;
    dirty_ = true;
}

void NotificationSchedule::Flush() {
    if (!dirty_) return;
    // Cleared before saving, so when a write fails it is tried again after the next change and not
    // on every Flush.
    dirty_ = false;
    Save();
}

void NotificationSchedule::Save() {
    if (path_.empty()) return;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ScheduledNotification& e : entries_) {
        // A braced list of pairs that each start with a string becomes a JSON object, and
        // ordered_json writes its keys in this order.
        list.push_back({{"id", e.id},
                        {"title", e.title},
                        {"content", e.content},
                        {"due", LocalDateTime(FloorDiv(e.dueUnixMs, 1000))},
                        {"dueUnixMs", e.dueUnixMs},
                        {"smallIcon", e.smallIcon},
                        {"bigIcon", e.bigIcon},
                        {"sound", e.sound},
                        {"vibrate", e.vibrate},
                        {"activity", e.activity}});
    }
    const nlohmann::ordered_json file = {{"appActive", appActive_}, {"scheduled", list}};
    // Written beside and moved over, so a reader never sees half a file.
    const std::string temporary = path_ + ".tmp";
    {
        // Overwrites whatever an interrupted write left behind. The inner block ends the stream's
        // life, which closes the file before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Without the replace handler, dump throws on text that is not valid UTF-8; with it, the
        // bad bytes become replacement characters.
        out << file.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        if (!out) {
            if (!writeFailed_)
                platform::Log::Error("notifications: cannot write " + temporary +
                                     "; the schedule is kept in memory until a write succeeds");
            writeFailed_ = true;
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path_, ec);
    // The earlier file is still in place when the rename fails, and writeFailed_ keeps repeated
    // failures to one message.
    if (ec) {
        if (!writeFailed_)
            platform::Log::Error("notifications: cannot replace " + path_ + ": " + ec.message());
        writeFailed_ = true;
        return;
    }
    writeFailed_ = false;
}

}  // namespace service
