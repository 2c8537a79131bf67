/*
 * Checks how reminder definitions become calls to a native notification plugin. The system tests
 * stop the clock at one Wednesday noon and register a fake plugin that records its calls, then
 * start a NotificationSystem and compare the recorded ids and delays with values worked out by
 * hand. The fixture sets the clock and the plugin before a system starts and takes them away
 * afterwards, because both are shared by the whole process. The setup tests need neither: they
 * hand JSON text to NotificationSetup and look at the settings and log lines that come out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "notifications/NotificationSetup.h"
#include "notifications/NotificationSystem.h"
#include "notifications/NotificationTime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"
#include "platform/interop/NativeClass.h"

namespace {

using platform::interop::Value;
using TimePoint = std::chrono::system_clock::time_point;

// The system finds the plugin by this name, so the fixture registers the fake under the same
// string that Start puts in pluginClass.
constexpr const char* kPlugin = "test.notify.Plugin";
constexpr const char* kActivity = "test.engine.Player";
// Delays reach the plugin in milliseconds, while delayTime in an item is in seconds.
constexpr int64_t kHour = 3600 * 1000;
constexpr int64_t kDay = 24 * kHour;

// Wednesday 13 March 2024, local time: no clock change within two weeks either way in
// the usual time zones, so whole days are whole days.
TimePoint LocalTime(int day, int hour, int minute = 0) {
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // -1 lets mktime work out daylight saving for the date; a fixed value could shift the hour.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}
const TimePoint kWednesdayNoon = LocalTime(13, 12);

struct Call {
    std::string method;
    std::vector<Value> args;
};

class RecordingPlugin : public platform::interop::NativeClass {
public:
    // Says yes to any name, so a method the tests don't expect is recorded too and fails the
    // comparison of names.
    bool HasStaticMethod(std::string_view) const override { return true; }
    Value CallStatic(std::string_view method, const std::vector<Value>& args) override {
        calls.push_back({std::string(method), args});
        return {};
    }
    std::vector<Call> calls;
};

// (id, delay) of every startNotify, in order.
using Sent = std::vector<std::pair<int, int64_t>>;

class NotificationSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::interop::RegisterNativeClass(kPlugin, plugin);
        NotificationSystem::now = [] { return kWednesdayNoon; };
    }
    void TearDown() override {
        NotificationSystem::now = nullptr;
        platform::interop::UnregisterAllNativeClasses();
    }

    // The object is inactive while the component is added and filled in, so the system wakes with
    // its settings in place; switching the object on is what makes it send. The plugin's calls are
    // already recorded when this returns.
    NotificationSystem* Start(std::vector<NotificationItem> items, bool enable = true) {
        platform::GameObject* object = platform::GameObject::Create("NotificationSystem");
        object->SetActive(false);
        auto* system = object->AddComponent<NotificationSystem>();
        system->_enableNotify = enable;
        // The step between the ids of one series: item 7 repeated three times uses 7, 107 and 207.
        system->repeatitionID = 100;
        system->pluginClass = kPlugin;
        system->activityClass = kActivity;
        system->notifyItems = std::move(items);
        object->SetActive(true);
        return system;
    }

    Sent SentNotifications() const {
        Sent sent;
        for (const Call& call : plugin->calls) {
            if (call.method != "startNotify") continue;
            // Argument 6 is the delay and 7 the id, so the pair turns them round. std::get throws
            // if the system passes another integer type, which also pins the types the plugin
            // receives.
            sent.emplace_back(std::get<int32_t>(call.args[7]), std::get<int64_t>(call.args[6]));
        }
        return sent;
    }
    std::vector<std::string> Methods() const {
        std::vector<std::string> methods;
        for (const Call& call : plugin->calls) methods.push_back(call.method);
        return methods;
    }

    platform::Engine engine;
    std::shared_ptr<RecordingPlugin> plugin = std::make_shared<RecordingPlugin>();
};

NotificationItem Item(int id, NotificationType type, NotificationTimeType timeType) {
    NotificationItem item;
    item.id = id;
    item.title = "标题";
    item.content = {"内容"};
    item.notificationType = type;
    item.notificationTimeType = timeType;
    return item;
}

struct DelayCase {
    const char* name;
    NotificationItem item;
    Sent expected;
};

// Takes the item by value and returns the altered copy, so a table row need name only the fields
// that differ from Item's.
NotificationItem With(NotificationItem item, auto&& change) {
    change(item);
    return item;
}

}  // namespace

TEST_F(NotificationSystemTest, DelaysOfEveryTimeTypeFromAFixedClock) {
    using enum NotificationType;
    using enum NotificationTimeType;
    // Monday is weekday 1 and Saturday 6. From Wednesday the 13th, Friday is two days on, and
    // Monday, already past this week, falls on the 18th, five days on.
    const DelayCase cases[] = {
        {"once after 3600 s",
         With(Item(1, Once, DelayTime), [](auto& i) { i.delayTime = 3600; }),
         {{1, 3'600'000}}},
        {"repeat every 600 s, three times",
         With(Item(7, Repeat, DelayTime),
              [](auto& i) {
                  // Member n, counting from 0, waits n + 1 times the delay and takes the id 7 +
                  // 100n.
                  i.delayTime = 600;
                  i.repeatTimes = 3;
              }),
         {{7, 600'000}, {107, 1'200'000}, {207, 1'800'000}}},
        {"once tomorrow at 09:30",
         With(Item(2, Once, DelayDate),
              [](auto& i) {
                  // From Wednesday noon to Thursday 09:30 is 21.5 hours, or 77400000 ms.
                  i.delayDate = 1;
                  i.exactHour = 9;
                  i.exactMinute = 30;
              }),
         {{2, 21 * kHour + kHour / 2}}},
        {"once today at a time already past",
         With(Item(3, Once, DelayDate), [](auto& i) { i.exactHour = 9; }),
         {}},
        {"once today at 12:00:00, exactly now", Item(4, Once, DelayDate), {}},
        {"repeat daily at 18:00, twice",
         With(Item(5, Repeat, DelayDate),
              [](auto& i) {
                  i.delayDate = 1;
                  i.exactHour = 18;
                  i.repeatTimes = 2;
              }),
         {{5, kDay + 6 * kHour}, {105, 2 * kDay + 6 * kHour}}},
        {"once on Friday, two days on",
         With(Item(6, Once, DelayDateInWeek), [](auto& i) { i.dateInWeek = 5, i.exactHour = 12; }),
         {{6, 2 * kDay}}},
        {"once on Monday, next week",
         With(Item(8, Once, DelayDateInWeek), [](auto& i) { i.dateInWeek = 1, i.exactHour = 12; }),
         {{8, 5 * kDay}}},
        {"weekly on today's weekday leaves the first week out",
         With(Item(9, Repeat, DelayDateInWeek),
              [](auto& i) {
                  // 18:00 today is still ahead, yet the first member is left out. It still uses up
                  // its id and one of the three repeats, so sending starts at 109 and only two go
                  // out.
                  i.dateInWeek = 3;
                  i.exactHour = 18;
                  i.repeatTimes = 3;
              }),
         {{109, 7 * kDay + 6 * kHour}, {209, 14 * kDay + 6 * kHour}}},
        {"weekly on Thursday keeps every week",
         With(Item(10, Repeat, DelayDateInWeek),
              [](auto& i) {
                  i.dateInWeek = 4;
                  i.exactHour = 12;
                  i.repeatTimes = 2;
              }),
         {{10, kDay}, {110, 8 * kDay}}},
        {"weekly on Saturday (three days on) leaves the first week out",
         With(Item(11, Repeat, DelayDateInWeek),
              [](auto& i) {
                  // The first Saturday is three days on and is left out; the next is 3 + 7 = 10
                  // days on, with id 111.
                  i.dateInWeek = 6;
                  i.exactHour = 12;
                  i.repeatTimes = 2;
              }),
         {{111, 10 * kDay}}},
        {"once on a date",
         With(Item(12, Once, SpecificDate),
              [](auto& i) {
                  // The text is day/month/year. At 13:00 that is two days and one hour after the
                  // fixed noon.
                  i.exactDate = "15/03/2024";
                  i.exactHour = 13;
              }),
         {{12, 2 * kDay + kHour}}},
        {"a date repeats nothing",
         With(Item(13, Repeat, SpecificDate),
              [](auto& i) {
                  // The date is ahead and well formed, so it is the Repeat type that stops it.
                  i.exactDate = "15/03/2024";
                  i.repeatTimes = 3;
              }),
         {}},
        {"a date of another shape",
         With(Item(14, Once, SpecificDate), [](auto& i) { i.exactDate = "2024-03-15"; }),
         {}},
        {"a date that does not exist",
         With(Item(15, Once, SpecificDate), [](auto& i) { i.exactDate = "31/02/2025"; }),
         {}},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        plugin->calls.clear();
        NotificationSystem* system = Start({});
        system->SetupNotify(c.item);
        EXPECT_EQ(SentNotifications(), c.expected);
        // The old system has to be gone before the next case starts one, since a second system
        // beside a living one makes no plugin calls.
        system->gameObject().SetActive(false);
        platform::GameObject::Destroy(&system->gameObject());
        engine.FlushDestroyed();
    }
}

TEST_F(NotificationSystemTest, APastTimeIsSkippedWithItsLogLine) {
    // The capture must exist before Start, because the system logs while it is starting.
    platform::LogCapture log;
    NotificationItem past = Item(3, NotificationType::Once, NotificationTimeType::DelayDate);
    past.exactHour = 9;
    Start({past});
    EXPECT_TRUE(SentNotifications().empty());
    EXPECT_EQ(log.Count("can't start a notification with time <=0"), 1);
    EXPECT_FALSE(log.Contains("Send Notification content : "));
}

TEST_F(NotificationSystemTest, AStartCancelsEverythingThenSendsEachDefinitionWithItsArguments) {
    platform::LogCapture log;
    NotificationItem daily = Item(1, NotificationType::Once, NotificationTimeType::DelayTime);
    daily.delayTime = 3600;
    daily.title = "每日金豆已刷新";
    daily.content = {"快回来领取", "金豆等你"};
    daily.small_icon = "small";
    daily.big_icon = "big";
    daily.hasSound = true;
    daily.hasVibrate = false;
    Start({daily});

    // Cancelling has to come before startNotify, or it would wipe out the reminder just scheduled.
    EXPECT_EQ(Methods(), (std::vector<std::string>{"setAppActivity", "cancelAllNotify", "startNotify"}));
    EXPECT_EQ(plugin->calls[0].args, (std::vector<Value>{int32_t{1}}));
    const std::vector<Value>& args = plugin->calls[2].args;
    ASSERT_EQ(args.size(), 9u);
    EXPECT_EQ(args[0], Value(std::string("每日金豆已刷新")));
    const std::string content = std::get<std::string>(args[1]);
    // One of the item's contents is picked, so either is accepted here, and the log line below is
    // compared with the one that was sent.
    EXPECT_TRUE(content == "快回来领取" || content == "金豆等你") << content;
    EXPECT_EQ(args[2], Value(std::string("small")));
    EXPECT_EQ(args[3], Value(std::string("big")));
    // Sound and vibration travel as the integers 1 and 0, not as booleans.
    EXPECT_EQ(args[4], Value(int32_t{1}));
    EXPECT_EQ(args[5], Value(int32_t{0}));
    EXPECT_EQ(args[6], Value(int64_t{3'600'000}));
    EXPECT_EQ(args[7], Value(int32_t{1}));
    EXPECT_EQ(args[8], Value(std::string(kActivity)));
    EXPECT_TRUE(log.Contains("try to create notification crossplatform"));
    EXPECT_TRUE(log.Contains("enable notification"));
    EXPECT_TRUE(log.Contains("Send Notification content : " + content));
    EXPECT_TRUE(log.Contains("Created notification crossplatform android"));
}

TEST_F(NotificationSystemTest, DisabledCancelsAndSchedulesNothing) {
    NotificationItem item = Item(1, NotificationType::Once, NotificationTimeType::DelayTime);
    item.delayTime = 60;
    NotificationSystem* system = Start({item}, /*enable=*/false);
    // A direct call with a positive delay is turned away too, so the switch covers more than the
    // items sent at start.
    system->SendNotification(2, "t", "c", "", "", 1000, false, false);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"setAppActivity"}));
}

TEST_F(NotificationSystemTest, ASecondSystemLeavesTheFirstInCharge) {
    NotificationItem item = Item(1, NotificationType::Once, NotificationTimeType::DelayTime);
    item.delayTime = 60;
    NotificationSystem* first = Start({item});
    plugin->calls.clear();
    NotificationSystem* second = Start({item});
    EXPECT_TRUE(plugin->calls.empty());
    EXPECT_EQ(NotificationSystem::instance.Get(), first);
    // The second system was given an item too; a null here shows that it never took it up.
    EXPECT_EQ(second->CurrentNotification(), nullptr);
}

TEST_F(NotificationSystemTest, BackgroundAndBackAreToldToThePlugin) {
    Start({});
    plugin->calls.clear();
    platform::LogCapture log;
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    ASSERT_EQ(Methods(), (std::vector<std::string>{"setAppActivity", "setAppActivity"}));
    // Pausing sends 0 and coming back sends 1, the same value as on start.
    EXPECT_EQ(plugin->calls[0].args, (std::vector<Value>{int32_t{0}}));
    EXPECT_EQ(plugin->calls[1].args, (std::vector<Value>{int32_t{1}}));
    EXPECT_TRUE(log.Contains("paused is: True"));
    EXPECT_TRUE(log.Contains("paused is: False"));
}

TEST_F(NotificationSystemTest, CancelGoesToThePluginById) {
    NotificationSystem* system = Start({});
    plugin->calls.clear();
    // The system was started without items, so no definition has this id: it is passed on without
    // being looked up.
    system->CancelNotification(101);
    system->CancelAllNotification();
    ASSERT_EQ(Methods(), (std::vector<std::string>{"cancelNotify", "cancelAllNotify"}));
    EXPECT_EQ(plugin->calls[0].args, (std::vector<Value>{int32_t{101}}));
    EXPECT_TRUE(plugin->calls[1].args.empty());
}

TEST(NotificationSetup, ReadsTheDataFileAndLeavesOutDefinitionsThatDoNotFit) {
    platform::LogCapture log;
    // Items 1 and 2, counting from 0, are refused for an unknown type name and an id that isn't a
    // number. The last has no type at all, which is allowed and means Once.
    const NotificationSettings settings = NotificationSetup::Read(R"({
        "enableNotify": true, "repeatitionID": 50, "pluginClass": "p", "activityClass": "a",
        "notifyItems": [
            {"id": 1, "title": "t", "content": ["x", "y"], "notificationType": "Repeat",
             "notificationTimeType": "DelayDateInWeek", "dateInWeek": 6, "exactHour": 10, "repeatTimes": 4},
            {"id": 2, "notificationType": "Sometimes"},
            {"id": "three"},
            {"id": 4, "content": ["z"], "delayTime": 60}
        ]})");
    EXPECT_TRUE(settings.enableNotify);
    EXPECT_EQ(settings.repeatitionID, 50);
    EXPECT_EQ(settings.pluginClass, "p");
    EXPECT_EQ(settings.activityClass, "a");
    ASSERT_EQ(settings.items.size(), 2u);
    EXPECT_EQ(settings.items[0].notificationType, NotificationType::Repeat);
    EXPECT_EQ(settings.items[0].notificationTimeType, NotificationTimeType::DelayDateInWeek);
    EXPECT_EQ(settings.items[0].content, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(settings.items[0].repeatTimes, 4);
    // Kept items close up, so the fourth definition is items[1], while the log names positions in
    // the file.
    EXPECT_EQ(settings.items[1].id, 4);
    EXPECT_EQ(settings.items[1].notificationType, NotificationType::Once);
    EXPECT_EQ(log.Count("notifyItems[1] left out"), 1);
    EXPECT_EQ(log.Count("notifyItems[2] left out"), 1);

    EXPECT_FALSE(NotificationSetup::Read("not json").enableNotify);
    EXPECT_FALSE(NotificationSetup::Read(R"({"enableNotify": "yes"})").enableNotify);
}

TEST(NotificationSetup, TheShippedRemindersAllRead) {
    platform::LogCapture log;
    std::ifstream in(std::string(VOLLEY_SOURCE_DIR) + "/data/notifications.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const NotificationSettings settings = NotificationSetup::Read(text);
    EXPECT_TRUE(settings.enableNotify);
    EXPECT_GE(settings.items.size(), 3u);
    EXPECT_EQ(log.ErrorCount(), 0) << log.Text();
    for (const NotificationItem& item : settings.items) {
        EXPECT_FALSE(item.title.empty());
        EXPECT_FALSE(item.content.empty());
    }
}

TEST(NotificationSetup, ValuesAtTheEndsOfTheirTypesAreBroughtInsideWithOneLogLine) {
    platform::LogCapture log;
    const std::string longText(10'000'000, 'x');
    const NotificationSettings settings = NotificationSetup::Read(
        R"({"enableNotify": true, "repeatitionID": 2147483647, "notifyItems": [
            {"id": -2147483648, "content": [")" +
        longText + R"("], "notificationType": "Repeat", "notificationTimeType": "DelayDate",
             "delayDate": -2147483648, "dateInWeek": 2147483647, "exactHour": 99, "repeatTimes": 2147483647},
            {"id": 7, "content": ["ok"], "delayTime": 60}]})");
    namespace B = NotificationBounds;
    EXPECT_EQ(settings.repeatitionID, B::kMaxId);
    ASSERT_EQ(settings.items.size(), 2u);
    const NotificationItem& wild = settings.items[0];
    EXPECT_EQ(wild.id, -B::kMaxId);
    EXPECT_EQ(wild.delayDate, 0);
    EXPECT_EQ(wild.dateInWeek, 6);
    EXPECT_EQ(wild.exactHour, 23);
    EXPECT_EQ(wild.repeatTimes, B::kMaxRepeatTimes);
    ASSERT_EQ(wild.content.size(), 1u);
    // The text is made of one-byte letters, so the cut lands exactly on the limit.
    EXPECT_EQ(wild.content[0].size(), B::kMaxTextBytes);
    // The six are id, content, delayDate, dateInWeek, exactHour and repeatTimes. They share one
    // line, while repeatitionID, which belongs to no item, gets its own.
    EXPECT_EQ(log.Count("notifyItems[0]: 6 value(s) outside what a reminder holds"), 1) << log.Text();
    EXPECT_EQ(log.Count("repeatitionID 2147483647 brought inside"), 1);
    EXPECT_EQ(settings.items[1].delayTime, 60);
    EXPECT_FALSE(log.Contains("notifyItems[1]"));
}

TEST(NotificationSetup, ATextIsCutBetweenCharacters) {
    const std::string han = "金";  // three bytes
    std::string text;
    while (text.size() < NotificationBounds::kMaxTextBytes + 10) text += han;
    platform::LogCapture log;
    const NotificationSettings settings = NotificationSetup::Read(R"({"notifyItems": [{"id": 1, "title": ")" +
                                                                  text + R"(", "content": ["a"]}]})");
    ASSERT_EQ(settings.items.size(), 1u);
    const std::string& title = settings.items[0].title;
    EXPECT_LE(title.size(), NotificationBounds::kMaxTextBytes);
    // A whole number of three-byte characters means that none was split; a split one would leave
    // invalid UTF-8 at the end.
    EXPECT_EQ(title.size() % han.size(), 0u);
}

TEST_F(NotificationSystemTest, ASeriesWhoseIdsLeaveTheIntSendsOnlyTheMembersThatFit) {
    // This id is the largest int less 100, one step of repeatitionID, so the second member lands
    // on the very last value.
    NotificationItem item = Item(2'147'483'547, NotificationType::Repeat, NotificationTimeType::DelayTime);
    item.delayTime = 60;
    item.repeatTimes = 3;
    platform::LogCapture log;
    NotificationSystem* system = Start({item});
    (void)system;
    // 2147483547 + 100 fits exactly; + 200 does not.
    EXPECT_EQ(SentNotifications(), (Sent{{2'147'483'547, 60'000}, {2'147'483'647, 120'000}}));
    EXPECT_EQ(log.Count("member 2 has no id that fits"), 1);
}

TEST_F(NotificationSystemTest, ASeriesSetByHandIsStillBounded) {
    NotificationItem item = Item(1, NotificationType::Repeat, NotificationTimeType::DelayDate);
    // These values skip NotificationSetup and its limits, so the system must bound the series
    // itself.
    item.delayDate = 2'147'483'647;
    item.repeatTimes = 2'147'483'647;
    Start({item});
    // Each member is far in the future but whole; the series stops at its bound.
    const Sent sent = SentNotifications();
    EXPECT_EQ(sent.size(), static_cast<size_t>(NotificationBounds::kMaxRepeatTimes));
    // 2147483647 days are about 1.9e17 ms, well inside int64_t but far outside int, so arithmetic
    // done in int would overflow and could give a delay below zero.
    for (const auto& [id, delay] : sent) EXPECT_GT(delay, 0);
}
