/*
 * Turns each notification operation into an argument list for CallPlugin, which looks up the
 * plugin's class by name and makes the static call. Nothing is kept from one call to the next, and
 * the caller is not told how a call went.
 */
#include "notifications/CNotificationAndroid.h"

#include <cstdint>
#include <vector>

#include "platform/interop/JavaClass.h"

using platform::interop::JavaClass;
using platform::interop::Value;

namespace {

// The plugin reports nothing back: its results are not read.
void CallPlugin(const std::string& pluginClass, const char* method, std::vector<Value> args = {}) {
    JavaClass plugin = JavaClass::Find(pluginClass);
    plugin.CallStatic(method, std::move(args));
}

}  // namespace

void CNotificationAndroid::Init() {
    CallPlugin(pluginpackage, "setAppActivity", {int32_t{1}});
}

void CNotificationAndroid::SendNotification(int id, const std::string& title, const std::string& content,
                                            const std::string& small_icon, const std::string& big_icon,
                                            int64_t delay, bool hasSound, bool hasVibrate) {
    // The list is positional and differs from this method's own order: the delay follows the two
    // flags here. It stays 64-bit, while the flags and the id go as 32-bit ints.
    CallPlugin(pluginpackage, "startNotify",
               {title, content, small_icon, big_icon, int32_t{hasSound ? 1 : 0}, int32_t{hasVibrate ? 1 : 0},
                delay, int32_t{id}, activityClass});
}

void CNotificationAndroid::CancelNotification(int id) {
    CallPlugin(pluginpackage, "cancelNotify", {int32_t{id}});
}

void CNotificationAndroid::CancelAllNotification() {
    CallPlugin(pluginpackage, "cancelAllNotify");
}

void CNotificationAndroid::ApplicationPause(bool paused) {
    // The flag is turned round: paused sends 0, and coming back sends 1, the same call as Init
    // makes.
    CallPlugin(pluginpackage, "setAppActivity", {int32_t{paused ? 0 : 1}});
}
