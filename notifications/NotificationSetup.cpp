/*
 * Turns the text of the reminder file into settings whose numbers and texts are inside
 * NotificationBounds, and puts them on a new NotificationSystem object. Build loads the text and
 * hands it to Read, which takes the head values first and then passes each entry of notifyItems
 * through ToItem. An unreadable root or head gives back default settings, while an unreadable
 * definition costs only itself. Problems found in the text are logged and the work goes on with
 * what is left.
 */
#include "notifications/NotificationSetup.h"

#include <algorithm>
#include <optional>

#include "notifications/NotificationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"

namespace NotificationSetup {
namespace {

// A definition as written in the file: the two kinds by name ("Once", "DelayDate").
struct ItemEntry {
    int id = 0;
    std::string title;
    std::vector<std::string> content;
    std::string small_icon;
    std::string big_icon;
    bool hasSound = true;
    bool hasVibrate = false;
    // Both kinds stay text here and become enum values in ToItem, so an unknown name can be
    // refused with the name in the log line. The defaults are names the lookups below know.
    std::string notificationType = "Once";
    std::string notificationTimeType = "DelayTime";
    int delayTime = 0;
    int delayDate = 0;
    int dateInWeek = 0;
    int exactHour = 0;
    int exactMinute = 0;
    int exactSecond = 0;
    std::string exactDate;
    int repeatTimes = 0;

    // Hands the visitor each key with a reference to its member, which is how ReadTree fills the
    // entry. The strings are the file's format: changing one changes which key is read. A new
    // field also needs its copy in ToItem, and a bound if its range matters.
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("title", title);
        v("content", content);
        v("small_icon", small_icon);
        v("big_icon", big_icon);
        v("hasSound", hasSound);
        v("hasVibrate", hasVibrate);
        v("notificationType", notificationType);
        v("notificationTimeType", notificationTimeType);
        v("delayTime", delayTime);
        v("delayDate", delayDate);
        v("dateInWeek", dateInWeek);
        v("exactHour", exactHour);
        v("exactMinute", exactMinute);
        v("exactSecond", exactSecond);
        v("exactDate", exactDate);
        v("repeatTimes", repeatTimes);
    }
};

// The notifyItems list is left out on purpose of this record: Read walks it separately, so that a
// bad definition cannot make the head fail and turn all reminders off.
struct FileHead {
    bool enableNotify = false;
    int repeatitionID = 100;
    std::string pluginClass;
    std::string activityClass;

    template <class V>
    void Fields(V& v) {
        v("enableNotify", enableNotify);
        v("repeatitionID", repeatitionID);
        v("pluginClass", pluginClass);
        v("activityClass", activityClass);
    }
};

// The match is exact, case included: "once" gives nullopt, and ToItem then leaves the definition
// out instead of falling back to a kind.
std::optional<NotificationType> TypeNamed(const std::string& name) {
    if (name == "Once") return NotificationType::Once;
    if (name == "Repeat") return NotificationType::Repeat;
    return std::nullopt;
}

std::optional<NotificationTimeType> TimeTypeNamed(const std::string& name) {
    if (name == "DelayTime") return NotificationTimeType::DelayTime;
    if (name == "DelayDate") return NotificationTimeType::DelayDate;
    if (name == "DelayDateInWeek") return NotificationTimeType::DelayDateInWeek;
    if (name == "SpecificDate") return NotificationTimeType::SpecificDate;
    return std::nullopt;
}

// The index is the place in the file's list. It can differ from the place in settings.items, which
// closes up over refused definitions.
void Refuse(size_t index, const std::string& why) {
    platform::Log::Error(std::string(kResourceName) + ": notifyItems[" + std::to_string(index) +
                         "] left out: " + why);
}

// Brings one value inside [lo, hi]; counts it when it had to move.
void Bound(int& value, int lo, int hi, int& bounded) {
    // An exactHour of 25 with bounds 0 and 23 becomes 23 and adds one to the count; a value on
    // either bound stays and is not counted.
    const int inside = std::clamp(value, lo, hi);
    if (inside != value) ++bounded;
    value = inside;
}

// Cuts a text to `limit` bytes, never inside a UTF-8 character.
void BoundText(std::string& text, size_t limit, int& bounded) {
    if (text.size() <= limit) return;
    // The byte at `end` is the first one dropped. While it is a continuation byte (10xxxxxx) the
    // cut would split a character, so the cut moves back to that character's lead byte. With a
    // limit of 512 and a three-byte character at bytes 510 to 512, the text ends up 510 bytes
    // long. Reading text[limit] is in range because the text is longer than the limit.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    ++bounded;
}

// The definition with every value inside what the game schedules; one log line when any
// value had to be brought in.
void BoundItem(size_t index, NotificationItem& item) {
    namespace B = NotificationBounds;
    // Shared by all the checks below, so a definition with several values out of range still gives
    // a single log line.
    int bounded = 0;
    // The bound is on the size of the id, so negative ids are kept.
    Bound(item.id, -B::kMaxId, B::kMaxId, bounded);
    Bound(item.delayTime, 0, B::kMaxDelayTime, bounded);
    Bound(item.delayDate, 0, B::kMaxDelayDate, bounded);
    Bound(item.dateInWeek, 0, 6, bounded);
    Bound(item.exactHour, 0, 23, bounded);
    Bound(item.exactMinute, 0, 59, bounded);
    Bound(item.exactSecond, 0, 59, bounded);
    // Applied whatever the notificationType, so a Once definition has its count bounded as well.
    Bound(item.repeatTimes, 0, B::kMaxRepeatTimes, bounded);
    // The list is cut before its texts are, so texts that go anyway are neither shortened nor
    // counted. A list of 20 becomes 16 and counts as one value.
    if (item.content.size() > B::kMaxContentTexts) {
        item.content.resize(B::kMaxContentTexts);
        ++bounded;
    }
    for (std::string& text : item.content) BoundText(text, B::kMaxTextBytes, bounded);
    BoundText(item.title, B::kMaxTextBytes, bounded);
    BoundText(item.small_icon, B::kMaxTextBytes, bounded);
    BoundText(item.big_icon, B::kMaxTextBytes, bounded);
    if (bounded > 0)
        platform::Log::Error(std::string(kResourceName) + ": notifyItems[" + std::to_string(index) +
                             "]: " + std::to_string(bounded) +
                             " value(s) outside what a reminder holds, brought inside");
}

// Gives nullopt, with the reason already logged, for a definition that cannot be read or names an
// unknown kind. Values merely out of range do not refuse it; they are moved inside at the end.
std::optional<NotificationItem> ToItem(size_t index, const nlohmann::json& tree) {
    ItemEntry entry;
    platform::JsonResult read = platform::Json::ReadTree(tree, entry);
    if (!read.ok) {
        Refuse(index, read.error);
        return std::nullopt;
    }
    std::optional<NotificationType> type = TypeNamed(entry.notificationType);
    std::optional<NotificationTimeType> timeType = TimeTypeNamed(entry.notificationTimeType);
    // Both lookups must have succeeded before either optional is dereferenced below.
    if (!type || !timeType) {
        Refuse(index, "unknown notificationType \"" + entry.notificationType +
                          "\" or notificationTimeType \"" + entry.notificationTimeType + "\"");
        return std::nullopt;
    }
    NotificationItem item;
    item.id = entry.id;
    item.title = entry.title;
    item.content = entry.content;
    item.small_icon = entry.small_icon;
    item.big_icon = entry.big_icon;
    item.hasSound = entry.hasSound;
    item.hasVibrate = entry.hasVibrate;
    item.notificationType = *type;
    item.notificationTimeType = *timeType;
    item.delayTime = entry.delayTime;
    item.delayDate = entry.delayDate;
    item.dateInWeek = entry.dateInWeek;
    item.exactHour = entry.exactHour;
    item.exactMinute = entry.exactMinute;
    item.exactSecond = entry.exactSecond;
    item.exactDate = entry.exactDate;
    item.repeatTimes = entry.repeatTimes;
    // Has to come after the last copy, as it works on the finished item; a field assigned later
    // would skip its bound.
    BoundItem(index, item);
    return item;
}

}  // namespace

NotificationSettings Read(std::string_view text) {
    NotificationSettings settings;
    std::optional<nlohmann::json> tree = platform::Json::Parse(text);
    // Valid JSON with another root, such as a list, is turned away here too, because the lookup of
    // notifyItems further down needs an object.
    if (!tree || !tree->is_object()) {
        platform::Log::Error(std::string(kResourceName) + " is not a JSON object; reminders stay off");
        return settings;
    }
    FileHead head;
    platform::JsonResult read = platform::Json::ReadTree(*tree, head);
    if (!read.ok) {
        platform::Log::Error(std::string(kResourceName) + ": " + read.error + "; reminders stay off");
        return settings;
    }
    settings.enableNotify = head.enableNotify;
    // The lower bound is 1, so zero and negative values both become 1.
    settings.repeatitionID = std::clamp(head.repeatitionID, 1, NotificationBounds::kMaxId);
    if (settings.repeatitionID != head.repeatitionID)
        platform::Log::Error(std::string(kResourceName) + ": repeatitionID " +
                             std::to_string(head.repeatitionID) + " brought inside 1.." +
                             std::to_string(NotificationBounds::kMaxId));
    settings.pluginClass = head.pluginClass;
    settings.activityClass = head.activityClass;
    // The head is already stored, so a missing or mistyped list returns with those settings kept
    // and no items.
    auto items = tree->find("notifyItems");
    if (items == tree->end()) return settings;
    if (!items->is_array()) {
        platform::Log::Error(std::string(kResourceName) + ": notifyItems is not a list; no reminders");
        return settings;
    }
    if (items->size() > NotificationBounds::kMaxItems)
        platform::Log::Error(std::string(kResourceName) + ": " + std::to_string(items->size()) +
                             " definitions; only the first " + std::to_string(NotificationBounds::kMaxItems) +
                             " are read");
    // The limit counts places in the file, not definitions accepted: of 70 entries, 0 to 63 are
    // read, and a refused one is not made up for by entry 64.
    for (size_t i = 0; i < std::min(items->size(), NotificationBounds::kMaxItems); ++i) {
        if (std::optional<NotificationItem> item = ToItem(i, (*items)[i])) settings.items.push_back(*item);
    }
    return settings;
}

// The object is created even when the resource has no text or the text is unusable; the component
// then gets the default settings and an empty list.
platform::GameObject* Build() {
    NotificationSettings settings;
    if (std::optional<std::string> text = platform::Resources::LoadText(kResourceName))
        settings = Read(*text);
    platform::GameObject* object = platform::GameObject::Create(kObjectName);
    auto* system = object->AddComponent<NotificationSystem>();
    system->_enableNotify = settings.enableNotify;
    system->repeatitionID = settings.repeatitionID;
    system->pluginClass = settings.pluginClass;
    system->activityClass = settings.activityClass;
    system->notifyItems = std::move(settings.items);
    return object;
}

}  // namespace NotificationSetup
