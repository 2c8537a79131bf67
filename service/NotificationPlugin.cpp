/*
 * Turns the game's notification calls into entries of a schedule that is checked on each Update. A
 * single Plugin, held by Installed(), owns the options, the schedule and the desktop notifier, and
 * the registered methods work on it by reference. Install loads the schedule, takes out what is
 * overdue and registers the class; Update shows what falls due and saves changes; Uninstall saves,
 * unregisters and destroys the Plugin.
 */
#include "service/NotificationPlugin.h"

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/interop/NativeClass.h"
#include "service/DesktopNotifier.h"
#include "service/NotificationSchedule.h"

namespace service {
namespace {

using platform::interop::NativeMethodTable;
using platform::interop::Value;

struct Plugin {
    NotificationPluginOptions options;
    NotificationSchedule schedule;
    DesktopNotifier desktop;

    int64_t NowMs() const {
        return UnixMilliseconds(options.clock ? options.clock() : std::chrono::system_clock::now());
    }
};

// Holds the one instance, null while not installed. Being local to the function, it is built at
// the first call and does not depend on the order of static initialisation.
std::unique_ptr<Plugin>& Installed() {
    static std::unique_ptr<Plugin> plugin;
    return plugin;
}

// Copies an argument out only when it exists and holds exactly the type T. std::get_if does not
// convert, so an int32_t is refused where an int64_t is expected; out is left unchanged then.
template <class T>
bool Take(const std::vector<Value>& args, size_t index, T& out) {
    const T* value = index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
    if (value) out = *value;
    return value != nullptr;
}

void Refuse(const char* method, const char* expected) {
    platform::Log::Error(std::string("notification plugin: ") + method + " takes " + expected +
                         "; call ignored");
}

std::string Describe(const ScheduledNotification& n) {
    return "#" + std::to_string(n.id) + " " + n.title + ": " + n.content;
}

void StartNotify(Plugin& plugin, const std::vector<Value>& args) {
    ScheduledNotification n;
    int32_t sound = 0, vibrate = 0, id = 0;
    int64_t delay = 0;
    // The count is checked first, then the types from left to right. The first mismatch refuses
    // the whole call, so a half-filled n never reaches the schedule.
    if (args.size() != 9 || !Take(args, 0, n.title) || !Take(args, 1, n.content) ||
        !Take(args, 2, n.smallIcon) || !Take(args, 3, n.bigIcon) || !Take(args, 4, sound) ||
        !Take(args, 5, vibrate) || !Take(args, 6, delay) || !Take(args, 7, id) ||
        !Take(args, 8, n.activity)) {
        Refuse("startNotify", "(String, String, String, String, int, int, long, int, String)");
        return;
    }
    n.id = id;
    n.sound = sound != 0;
    n.vibrate = vibrate != 0;
    // The delay becomes an absolute time, which still holds after a restart: at 1710331200000 a
    // delay of 60000 is due at 1710331260000. With a zero or negative delay the reminder is
    // already due at the next Update.
    n.dueUnixMs = plugin.NowMs() + delay;
    if (!plugin.schedule.Put(n)) return;
    platform::Log::Debug("notification plugin: scheduled " + Describe(n) + " in " + std::to_string(delay) +
                         " ms");
}

// The plugin's methods, each call recorded in the events log before it is carried out.
class RecordingTable {
public:
    // The table is shared because it has to live on after this helper, which is destroyed when
    // MakeClass returns.
    explicit RecordingTable(Plugin& plugin)
        : plugin_(plugin), table_(std::make_shared<NativeMethodTable>()) {}
    template <class F>
    void Add(const char* name, F body) {
        // Captures the Plugin and not `this`, for the same reason. name is kept as a bare pointer,
        // so it must be text that lasts, such as a string literal. Recording comes before the body
        // checks its arguments, so refused calls are in the log too.
        table_->Add(name, [&plugin = plugin_, name, body = std::move(body)](const std::vector<Value>& args) {
            if (plugin.options.events)
                plugin.options.events->Record("LocalNotification", name, ArgsToJson(args));
            return body(args);
        });
    }
    std::shared_ptr<NativeMethodTable> Table() const { return table_; }

private:
    Plugin& plugin_;
    std::shared_ptr<NativeMethodTable> table_;
};

std::shared_ptr<NativeMethodTable> MakeClass(Plugin& plugin) {
    auto table = std::make_unique<RecordingTable>(plugin);
    table->Add("setAppActivity", [&plugin](const std::vector<Value>& args) -> Value {
        int32_t active = 0;
        if (args.size() != 1 || !Take(args, 0, active)) {
            Refuse("setAppActivity", "(int)");
            return {};
        }
        plugin.schedule.SetAppActive(active != 0);
        return {};
    });
    table->Add("startNotify", [&plugin](const std::vector<Value>& args) -> Value {
        StartNotify(plugin, args);
        return {};
    });
    table->Add("cancelNotify", [&plugin](const std::vector<Value>& args) -> Value {
        int32_t id = 0;
        if (args.size() != 1 || !Take(args, 0, id)) {
            Refuse("cancelNotify", "(int)");
            return {};
        }
        plugin.schedule.Cancel(id);
        return {};
    });
    table->Add("cancelAllNotify", [&plugin](const std::vector<Value>& args) -> Value {
        if (!args.empty()) {
            Refuse("cancelAllNotify", "()");
            return {};
        }
        plugin.schedule.CancelAll();
        return {};
    });
    return table->Table();
}

}  // namespace

void NotificationPlugin::Install(const std::string& dataDir, NotificationPluginOptions options) {
    // The old instance writes its schedule before the new one reads, so nothing is lost when both
    // use the same folder.
    if (Installed()) Uninstall();
    auto plugin = std::make_unique<Plugin>();
    plugin->options = std::move(options);
    std::string path;
    std::error_code ec;
    // A folder that does not exist is not created: the path stays empty and the schedule is kept
    // in memory.
    if (!dataDir.empty() && std::filesystem::is_directory(dataDir, ec))
        path = (std::filesystem::path(dataDir) / kScheduleFile).string();
    plugin->schedule = NotificationSchedule(path);
    plugin->schedule.Load();
    // Has to come after Load and before the first Update, which would otherwise show these old
    // reminders as newly due.
    for (const ScheduledNotification& missed : plugin->schedule.TakeDue(plugin->NowMs()))
        platform::Log::Debug("notification plugin: missed while the game was closed: " + Describe(missed));
    // Saves the removal, so the same reminders are not reported as missed again at the next start.
    plugin->schedule.Flush();
    // The methods refer to the Plugin object itself; moving the unique_ptr afterwards does not
    // change that object's address.
    platform::interop::RegisterNativeClass(kPluginClass, MakeClass(*plugin));
    Installed() = std::move(plugin);
}

void NotificationPlugin::Update() {
    Plugin* plugin = Installed().get();
    if (!plugin) return;
    // Entries are sorted by due time, so looking at the first one is enough to know that nothing
    // is due.
    if (!plugin->schedule.Entries().empty() &&
        plugin->schedule.Entries().front().dueUnixMs <= plugin->NowMs()) {
        for (const ScheduledNotification& due : plugin->schedule.TakeDue(plugin->NowMs())) {
            // Show is not called when the option is off, so such a run never loads the
            // notification library.
            const bool shown =
                plugin->options.desktopNotifications && plugin->desktop.Show(due.title, due.content);
            platform::Log::Debug(std::string("notification plugin: ") +
                                 (shown ? "shown " : "due (not shown) ") + Describe(due));
        }
    }
    plugin->schedule.Flush();
}

void NotificationPlugin::Flush() {
    if (Plugin* plugin = Installed().get()) plugin->schedule.Flush();
}

void NotificationPlugin::Uninstall() {
    if (!Installed()) return;
    Installed()->schedule.Flush();
    // Must come before reset, because the registered methods hold references into the Plugin.
    platform::interop::UnregisterNativeClass(kPluginClass);
    Installed().reset();
}

bool NotificationPlugin::IsInstalled() {
    return Installed() != nullptr;
}

}  // namespace service
