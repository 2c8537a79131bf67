/*
 * Turns a JSON text resource into reminder settings and builds the game object whose
 * NotificationSystem carries them. Build loads the text and Read checks it in two stages: the head
 * has to be readable for anything to be taken, then each entry of notifyItems is judged by itself
 * in ToItem. A bad entry therefore costs only that entry. Problems are logged, and Build makes its
 * object even when nothing could be read, with the default settings.
 */
#include "notifications/NotificationSetup.h"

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
    // This default and the next have to be names that TypeNamed and TimeTypeNamed know, or an
    // entry left at them would be refused.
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

    // Ties each JSON key to its member. A new field needs a line here and another in ToItem, or
    // its value never reaches the NotificationItem.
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

// The top-level settings. notifyItems is not among them: Read takes it from the tree itself, so
// that a bad entry cannot make the head fail.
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

// The match is exact, case included: "once" gives no value, and ToItem then refuses the entry
// instead of falling back to a default kind.
std::optional<NotificationType> TypeNamed(const std::string& name) {
    if (name == "Once") return NotificationType::Once;
    if (name == "Repeat") return NotificationType::Repeat;
    return std::nullopt;
}

// A kind added to the enum has to be added here too before a file can name it.
std::optional<NotificationTimeType> TimeTypeNamed(const std::string& name) {
    if (name == "DelayTime") return NotificationTimeType::DelayTime;
    if (name == "DelayDate") return NotificationTimeType::DelayDate;
    if (name == "DelayDateInWeek") return NotificationTimeType::DelayDateInWeek;
    if (name == "SpecificDate") return NotificationTimeType::SpecificDate;
    return std::nullopt;
}

// The index is the place in the file's list, counted from 0 with refused entries included, so the
// second entry is reported as notifyItems[1].
void Refuse(size_t index, const std::string& why) {
    platform::Log::Error(std::string(kResourceName) + ": notifyItems[" + std::to_string(index) +
                         "] left out: " + why);
}

// An entry is refused if it doesn't read as an ItemEntry or names an unknown kind. Its other
// values are carried over as read.
std::optional<NotificationItem> ToItem(size_t index, const nlohmann::json& tree) {
    ItemEntry entry;
    platform::JsonResult read = platform::Json::ReadTree(tree, entry);
    if (!read.ok) {
        Refuse(index, read.error);
        return std::nullopt;
    }
    std::optional<NotificationType> type = TypeNamed(entry.notificationType);
    std::optional<NotificationTimeType> timeType = TimeTypeNamed(entry.notificationTimeType);
    // Both names are looked up before the test, so one message shows the pair whichever of them is
    // unknown.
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
    return item;
}

}  // namespace

NotificationSettings Read(std::string_view text) {
    NotificationSettings settings;
    std::optional<nlohmann::json> tree = platform::Json::Parse(text);
    // The object test comes before the lookup of notifyItems by key below. Text that is valid JSON
    // but a list or a number is refused as well.
    if (!tree || !tree->is_object()) {
        platform::Log::Error(std::string(kResourceName) + " is not a JSON object; reminders stay off");
        return settings;
    }
    FileHead head;
    platform::JsonResult read = platform::Json::ReadTree(*tree, head);
    // An unreadable head gives up the whole file, its reminders included. The settings are filled
    // only after this test, so a half-read head never gets out.
    if (!read.ok) {
        platform::Log::Error(std::string(kResourceName) + ": " + read.error + "; reminders stay off");
        return settings;
    }
    settings.enableNotify = head.enableNotify;
    settings.repeatitionID = head.repeatitionID;
    settings.pluginClass = head.pluginClass;
    settings.activityClass = head.activityClass;
    auto items = tree->find("notifyItems");
    // A file without the list is accepted: the head's settings stand, with no reminders and no
    // error logged.
    if (items == tree->end()) return settings;
    if (!items->is_array()) {
        platform::Log::Error(std::string(kResourceName) + ": notifyItems is not a list; no reminders");
        return settings;
    }
    // Kept entries stay in file order: of three with a bad second, the first and third remain, now
    // at 0 and 1.
    for (size_t i = 0; i < items->size(); ++i) {
        if (std::optional<NotificationItem> item = ToItem(i, (*items)[i])) settings.items.push_back(*item);
    }
    return settings;
}

platform::GameObject* Build() {
    NotificationSettings settings;
    // With no text to read, Read is not called and the settings keep their defaults.
    if (std::optional<std::string> text = platform::Resources::LoadText(kResourceName))
        settings = Read(*text);
    platform::GameObject* object = platform::GameObject::Create(kObjectName);
    auto* system = object->AddComponent<NotificationSystem>();
    // The component already exists when its settings arrive, so whatever it does inside
    // AddComponent sees its own initial values, not these.
    system->_enableNotify = settings.enableNotify;
    system->repeatitionID = settings.repeatitionID;
    system->pluginClass = settings.pluginClass;
    system->activityClass = settings.activityClass;
    system->notifyItems = std::move(settings.items);
    return object;
}

}  // namespace NotificationSetup
