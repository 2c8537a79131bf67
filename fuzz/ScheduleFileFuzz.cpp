// The reminder schedule the desktop's plugin keeps (notification_schedule.json), whatever
// its bytes: the plugin starts, holds a bounded schedule soonest first, keeps what it is
// told to schedule across a restart, and leaves a bounded number of damaged copies.
#include <algorithm>
#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/interop/JavaClass.h"
#include "service/NotificationPlugin.h"
#include "service/NotificationSchedule.h"

namespace {

using service::NotificationPlugin;
using service::NotificationSchedule;

std::vector<int> Scheduled(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const auto tree = nlohmann::json::parse(in, nullptr, false);
    std::vector<int> ids;
    FUZZ_CHECK(tree.is_object() && tree.contains("scheduled") && tree["scheduled"].is_array());
    int64_t last = std::numeric_limits<int64_t>::min();
    for (const auto& entry : tree["scheduled"]) {
        ids.push_back(entry.at("id").get<int>());
        const int64_t due = entry.at("dueUnixMs").get<int64_t>();
        FUZZ_CHECK(due >= last);
        last = due;
    }
    FUZZ_CHECK(ids.size() <= NotificationSchedule::kMaxEntries);
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto folder = fuzz::FreshFolder();
    const auto file = folder / NotificationPlugin::kScheduleFile;
    // Two damaged copies from earlier starts may be there already.
    fuzz::WriteFile(folder / (std::string(NotificationPlugin::kScheduleFile) + ".damaged"), "{");
    fuzz::WriteFile(folder / (std::string(NotificationPlugin::kScheduleFile) + ".damaged.2"), "[");
    fuzz::WriteFile(file, fuzz::Text(data, size));
    const auto now = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'710'331'200'000));
    NotificationPlugin::Install(folder.string(), {[now] { return now; }, false});
    const auto plugin = platform::interop::JavaClass::Find(NotificationPlugin::kPluginClass);
    plugin.CallStatic("startNotify",
                      {std::string("t"), std::string("c"), std::string("s"), std::string("b"), int32_t{1},
                       int32_t{0}, int64_t{60'000}, int32_t{424242}, std::string("a")});
    // Away and back: the schedule is written whole whatever the file held.
    plugin.CallStatic("setAppActivity", {int32_t{0}});
    plugin.CallStatic("setAppActivity", {int32_t{1}});
    NotificationPlugin::Update();
    const std::vector<int> before = Scheduled(file);
    // Taken, unless the schedule was full already.
    FUZZ_CHECK(std::find(before.begin(), before.end(), 424242) != before.end() ||
               before.size() == NotificationSchedule::kMaxEntries);
    NotificationPlugin::Uninstall();

    NotificationPlugin::Install(folder.string(), {[now] { return now; }, false});
    NotificationPlugin::Update();
    FUZZ_CHECK(Scheduled(file) == before);
    NotificationPlugin::Uninstall();
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        copies += entry.path().filename().string().find(".damaged") != std::string::npos;
    FUZZ_CHECK(copies <= NotificationSchedule::kMaxDamagedCopies);
    return 0;
}
