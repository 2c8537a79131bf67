/*
 * Drives the notification plugin through its Java-class calls and checks what it leaves behind:
 * the JSON schedule file, the log lines and the damaged copies put aside. Fixture tests get a
 * folder of their own and a clock that stands still until the test adds to `now`. A call such as
 * startNotify changes the schedule, Update deals with what fell due and writes changes, and File()
 * flushes before parsing, so assertions read the current schedule. Install has to run before a
 * call through `plugin`.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/interop/JavaClass.h"
#include "platform/interop/NativeClass.h"
#include "service/NotificationPlugin.h"
#include "service/NotificationSchedule.h"

namespace {

using platform::interop::JavaClass;
using platform::interop::Value;
using service::NotificationPlugin;

class NotificationPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test runs apart, and the counter keeps apart the tests of
        // one process.
        static std::atomic<int> serial{0};
        dir = std::filesystem::temp_directory_path() /
              ("volley-notify-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Noon UTC on 2024-03-13. Due times in the file are this plus the delay, so a fixed start
        // lets them be compared as exact numbers.
        now = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'710'331'200'000));
    }
    void TearDown() override {
        // The clock handed to Install captures this fixture, so the plugin has to go before the
        // fixture is destroyed.
        NotificationPlugin::Uninstall();
        platform::interop::UnregisterAllNativeClasses();
        std::filesystem::remove_all(dir);
    }

    void Install() {
        // The clock reads `now` through the captured fixture at the time of the call, so a later
        // `now +=` is seen without installing again.
        NotificationPlugin::Install(dir.string(), {[this] { return now; }, false});
        plugin = JavaClass::Find(NotificationPlugin::kPluginClass);
    }
    // Nine arguments in the order startNotify takes them. The flags 1 and 0 come back from the
    // file as sound true and vibrate false, and the delay is 64-bit while the id and flags are
    // 32-bit.
    void Schedule(int id, int64_t delayMs, const std::string& title = "每日金豆") {
        plugin.CallStatic("startNotify",
                          {title, std::string("快回来领取"), std::string("small"), std::string("big"),
                           int32_t{1}, int32_t{0}, delayMs, int32_t{id}, std::string("act")});
    }
    // Changes wait in memory until a frame ends, hence the flush. A missing or broken file makes
    // parse return a discarded value instead of throwing, so callers test is_object() first.
    nlohmann::json File() const {
        NotificationPlugin::Flush();
        std::ifstream in(dir / NotificationPlugin::kScheduleFile, std::ios::binary);
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Ids in file order. The result is empty both for an empty schedule and for a file that is
    // missing or unreadable.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        const nlohmann::json file = File();
        if (!file.is_object()) return ids;
        for (const auto& entry : file["scheduled"]) ids.push_back(entry["id"]);
        return ids;
    }

    std::filesystem::path dir;
    std::chrono::system_clock::time_point now;
    JavaClass plugin;
};

}  // namespace

TEST_F(NotificationPluginTest, KeepsTheScheduleInAReadableFileSoonestFirst) {
    Install();
    Schedule(101, 7'200'000);
    Schedule(1, 3'600'000);
    Schedule(2, 60'000, "限时红包");
    Schedule(1, 10'800'000);  // the same id again replaces the first one
    const nlohmann::json file = File();
    ASSERT_TRUE(file.is_object());
    // Sorted by due time, not by id or order of calls: 2 after one minute, 101 after two hours, 1
    // after three. Had the first entry for id 1 stayed, a 1 would also stand between 2 and 101.
    EXPECT_EQ(Ids(), (std::vector<int>{2, 101, 1}));
    const nlohmann::json& first = file["scheduled"][0];
    EXPECT_EQ(first["title"], "限时红包");
    EXPECT_EQ(first["content"], "快回来领取");
    // The start of 1'710'331'200'000 plus the delay of 60'000.
    EXPECT_EQ(first["dueUnixMs"], 1'710'331'260'000);
    EXPECT_EQ(first["due"].get<std::string>().size(), 19u);  // "2024-03-13 12:01:00", local
    EXPECT_EQ(first["sound"], true);
    EXPECT_EQ(first["vibrate"], false);
    EXPECT_EQ(first["activity"], "act");

    plugin.CallStatic("cancelNotify", {int32_t{101}});
    EXPECT_EQ(Ids(), (std::vector<int>{2, 1}));
    plugin.CallStatic("setAppActivity", {int32_t{0}});
    EXPECT_EQ(File()["appActive"], false);
    plugin.CallStatic("cancelAllNotify");
    EXPECT_TRUE(Ids().empty());
}

TEST_F(NotificationPluginTest, ADueReminderIsShownOnceAndLeavesTheSchedule) {
    Install();
    Schedule(1, 60'000);
    Schedule(2, 120'000);
    platform::LogCapture log;
    NotificationPlugin::Update();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2}));
    // Lands exactly on the due time of id 1, so a reminder counts as due at that millisecond and
    // not just after it. Id 2 still has a minute to go.
    now += std::chrono::seconds(60);
    NotificationPlugin::Update();
    // A second frame at the same time must find id 1 gone, or the count below would be 2.
    NotificationPlugin::Update();
    EXPECT_EQ(Ids(), (std::vector<int>{2}));
    EXPECT_EQ(log.Count("due (not shown) #1 每日金豆: 快回来领取"), 1);
    EXPECT_FALSE(log.Contains("#2"));
}

TEST_F(NotificationPluginTest, TheScheduleOutlivesARestartAndWhatFellDueMeanwhileIsLoggedAsMissed) {
    Install();
    Schedule(1, 60'000);
    Schedule(2, 3'600'000);
    // Neither Update nor Flush has run yet, so Uninstall itself must leave both reminders where
    // the next Install finds them.
    NotificationPlugin::Uninstall();
    // Ten minutes is past id 1, due after one, and well short of id 2, due after sixty.
    now += std::chrono::minutes(10);
    platform::LogCapture log;
    Install();
    EXPECT_EQ(Ids(), (std::vector<int>{2}));
    EXPECT_EQ(log.Count("missed while the game was closed: #1"), 1);
}

TEST_F(NotificationPluginTest, CallsThatDoNotFitAreRefusedAndADamagedFileIsMovedAside) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // Install reads it.
    std::ofstream(dir / NotificationPlugin::kScheduleFile) << "{not json";
    platform::LogCapture log;
    Install();
    EXPECT_TRUE(std::filesystem::exists(dir / (std::string(NotificationPlugin::kScheduleFile) + ".damaged")));
    // Two arguments where nine are expected, then a string where the id should be a number: one
    // log line for each.
    plugin.CallStatic("startNotify", {std::string("t"), int32_t{3}});
    plugin.CallStatic("cancelNotify", {std::string("1")});
    EXPECT_EQ(log.Count("call ignored"), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / NotificationPlugin::kScheduleFile));
    Schedule(5, 1000);
    EXPECT_EQ(Ids(), (std::vector<int>{5}));
}

TEST_F(NotificationPluginTest, ANewSetOfRemindersIsWrittenOnceAtTheEndOfTheFrame) {
    Install();
    plugin.CallStatic("cancelAllNotify");
    for (int id = 1; id <= 50; ++id) Schedule(id, 60'000 * id);
    // Nothing is written while the set is being made...
    EXPECT_FALSE(std::filesystem::exists(dir / NotificationPlugin::kScheduleFile));
    NotificationPlugin::Update();
    // ...and the frame's end writes all of it.
    EXPECT_EQ(Ids().size(), 50u);
    const auto written = std::filesystem::last_write_time(dir / NotificationPlugin::kScheduleFile);
    // Set back an hour so that a rewrite would show even on a file system with coarse timestamps.
    std::filesystem::last_write_time(dir / NotificationPlugin::kScheduleFile,
                                     written - std::chrono::hours(1));
    NotificationPlugin::Update();  // nothing changed: no write
    EXPECT_EQ(std::filesystem::last_write_time(dir / NotificationPlugin::kScheduleFile),
              written - std::chrono::hours(1));
}

TEST_F(NotificationPluginTest, TheScheduleHoldsABoundedNumberOfReminders) {
    Install();
    platform::LogCapture log;
    const int asked = static_cast<int>(service::NotificationSchedule::kMaxEntries) + 100;
    for (int id = 1; id <= asked; ++id) Schedule(id, 60'000);
    EXPECT_EQ(Ids().size(), service::NotificationSchedule::kMaxEntries);
    // A hundred reminders are turned away, yet the log says so once.
    EXPECT_EQ(log.Count("and any further new ones are not kept"), 1);
    Schedule(1, 120'000);  // an id already there is still replaced
    // Id 1 is now due at 120'000 and the others at 60'000, so being last proves the replacement
    // took effect in a full schedule.
    EXPECT_EQ(File()["scheduled"].back()["id"], 1);
}

TEST(NotificationSchedule, AFolderThatCannotBeWrittenIsSaidOnce) {
    // The parent folder does not exist, so opening the file for writing fails.
    service::NotificationSchedule schedule(
        (std::filesystem::temp_directory_path() / "volley-no-such-folder" / "schedule.json").string());
    platform::LogCapture log;
    for (int id = 1; id <= 14; ++id) {
        schedule.Put({id, "t", "c", 1000 * id, "s", "b", false, false, "a"});
        // Flushing after each Put makes fourteen separate failed writes. They share one log line,
        // and the entries stay in memory.
        schedule.Flush();
    }
    EXPECT_EQ(log.Count("cannot write"), 1) << log.Text();
    EXPECT_EQ(schedule.Entries().size(), 14u);
}

TEST_F(NotificationPluginTest, EachDamagedFileIsKeptUpToABound) {
    const std::string file = (dir / NotificationPlugin::kScheduleFile).string();
    // Two rounds more than the bound. The numbered text shows which copies survive: the earliest
    // ones, with later damaged files adding no further copy.
    for (int n = 1; n <= service::NotificationSchedule::kMaxDamagedCopies + 2; ++n) {
        std::ofstream(file) << "{damaged " << n;
        Install();
    }
    std::string first;
    std::getline(std::ifstream(file + ".damaged"), first);
    EXPECT_EQ(first, "{damaged 1");
    std::string second;
    std::getline(std::ifstream(file + ".damaged.2"), second);
    EXPECT_EQ(second, "{damaged 2");
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged") != std::string::npos) ++copies;
    EXPECT_EQ(copies, service::NotificationSchedule::kMaxDamagedCopies);
}
