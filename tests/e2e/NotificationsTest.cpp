// The reminders a start schedules, read from the desktop plugin's schedule file as a
// player would read it.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "VolleyProcess.h"

namespace {

using nlohmann::json;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

json Schedule(const std::filesystem::path& dir) {
    return json::parse(e2e::ReadAll(dir / "notification_schedule.json"), nullptr, false);
}

}  // namespace

TEST(Notifications, AStartSchedulesEveryReminderOnceInTheDataFolder) {
    auto dir = e2e::FreshDir("notifications");
    const int64_t before = NowMs();
    auto run = e2e::Volley(dir, "--frames 30");
    ASSERT_EQ(run.status, 0) << run.err;
    const int64_t after = NowMs();

    json schedule = Schedule(dir);
    ASSERT_TRUE(schedule.is_object()) << e2e::ReadAll(dir / "notification_schedule.json");
    std::set<int> ids;
    int64_t previousDue = 0;
    for (const json& entry : schedule["scheduled"]) {
        ids.insert(entry["id"].get<int>());
        EXPECT_FALSE(entry["title"].get<std::string>().empty());
        EXPECT_FALSE(entry["content"].get<std::string>().empty());
        EXPECT_EQ(entry["due"].get<std::string>().size(), 19u);
        EXPECT_GT(entry["dueUnixMs"].get<int64_t>(), before);
        EXPECT_GE(entry["dueUnixMs"].get<int64_t>(), previousDue);  // soonest first
        previousDue = entry["dueUnixMs"];
        if (entry["id"] == 2) {  // the limited-time reward, half an hour on
            EXPECT_GE(entry["dueUnixMs"].get<int64_t>(), before + 1'800'000);
            EXPECT_LE(entry["dueUnixMs"].get<int64_t>(), after + 1'800'000);
        }
    }
    // The daily bonus every day for a week, one id step (100) apart.
    for (int id = 1; id <= 601; id += 100) EXPECT_EQ(ids.count(id), 1u) << id;
    EXPECT_EQ(ids.count(2), 1u);
    EXPECT_EQ(ids.count(5), 1u);
    // The weekend series: four Saturdays, the first left out when today is three days off.
    int weekly = 0;
    for (int id : {4, 104, 204, 304}) weekly += static_cast<int>(ids.count(id));
    EXPECT_GE(weekly, 3);
    EXPECT_TRUE(schedule["appActive"]);

    // A second start cancels everything first: the same reminders, once each.
    auto again = e2e::Volley(dir, "--frames 30");
    ASSERT_EQ(again.status, 0) << again.err;
    json second = Schedule(dir);
    std::set<int> idsAgain;
    for (const json& entry : second["scheduled"]) EXPECT_TRUE(idsAgain.insert(entry["id"].get<int>()).second);
    EXPECT_EQ(idsAgain.size(), second["scheduled"].size());
    for (int id = 1; id <= 601; id += 100) EXPECT_EQ(idsAgain.count(id), 1u) << id;
}

// A script takes the focus away and gives it back, as the phone's app goes to the
// background: the notification plugin hears it, and writes down where the game is.
TEST(Notifications, LosingTheFocusSendsTheGameToTheBackgroundAndBack) {
    auto dir = e2e::FreshDir("notifications-focus");
    auto away = e2e::Volley(dir, "", "wait 30\nfocus lost\nwait 5\n");
    ASSERT_EQ(away.status, 0) << away.err;
    EXPECT_EQ(Schedule(dir)["appActive"], false);
    EXPECT_NE(away.err.find("paused is: True"), std::string::npos) << away.err;
    auto back = e2e::Volley(dir, "", "wait 30\nfocus lost\nwait 5\nfocus back\nwait 5\n");
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(Schedule(dir)["appActive"], true);
    EXPECT_NE(back.err.find("paused is: False"), std::string::npos) << back.err;
    // The plugin's calls are in the events log with the service's.
    const std::string events = e2e::ReadAll(dir / "service_events.jsonl");
    EXPECT_NE(events.find(R"("source":"LocalNotification","call":"setAppActivity","args":[0])"),
              std::string::npos)
        << events;
    EXPECT_NE(events.find(R"("call":"startNotify")"), std::string::npos);
}
