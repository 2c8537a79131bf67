#pragma once
// The game's reminders come from the data file "notifications.json" (see data/README.md):
// the enable flag, the id step of repeated series, the device plugin's class names and
// the definitions. Build makes the root object "NotificationSystem" from it, which sets
// the reminders up when the scene starts.
#include <string>
#include <string_view>
#include <vector>

#include "notifications/NotificationItem.h"

namespace platform {
class GameObject;
}

struct NotificationSettings {
    bool enableNotify = false;
    int repeatitionID = 100;
    std::string pluginClass;
    std::string activityClass;
    std::vector<NotificationItem> items;
};

namespace NotificationSetup {

inline constexpr const char* kResourceName = "notifications.json";
inline constexpr const char* kObjectName = "NotificationSystem";

// The settings in the text. A text that is not a JSON object gives the defaults (off);
// a definition that does not fit (a member of the wrong type, an unknown type name) is
// left out; each with one error line naming it.
NotificationSettings Read(std::string_view text);

// The notification system of the boot scene, with the settings of the data file (off,
// after one error line, when the file is missing).
platform::GameObject* Build();

}  // namespace NotificationSetup
