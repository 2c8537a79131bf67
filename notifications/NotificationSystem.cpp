/*
 * Turns a list of reminder definitions into scheduled device notifications. Creation builds the
 * Android backend and, when enabled, clears it and walks the definitions. Each definition is
 * converted to a delay in milliseconds from a single reading of the clock, as one reminder or as a
 * numbered series, and all of them go through one gate that drops disabled or past ones. The
 * backend pointer is null until Init has run, so the methods that use it check it first.
 */
#include "notifications/NotificationSystem.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "notifications/CNotificationAndroid.h"
#include "notifications/NotificationTime.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Log.h"

using platform::Log;

namespace {

NotificationTime::ClockTime ExactTime(const NotificationItem& item) {
    return {item.exactHour, item.exactMinute, item.exactSecond};
}

// The id of member `i` of a series, or nullopt when it does not fit an id.
std::optional<int> MemberId(int step, int i, int base) {
    // Widened before multiplying so the range check sees the true value instead of an overflowed
    // int. With step 100 and base 5, members 0, 1 and 2 get ids 5, 105 and 205.
    const int64_t id = int64_t{step} * i + base;
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(id);
}

// Days that stay far inside the calendar's int: a definition read from the data file is
// bounded to a year, but the fields can be set by hand too.
int BoundDays(int64_t days) {
    return static_cast<int>(std::clamp<int64_t>(days, -100'000, 100'000));
}

}  // namespace

// A system that returns early here never gets a backend from this path, so its own send, cancel
// and pause calls reach no device.
void NotificationSystem::OnCreate() {
    if (instance) return;  // a second system leaves the first one in charge
    Init();
}

void NotificationSystem::OnStart() {
    // Kept across scene loads from the first frame on, not from creation: a root that
    // leaves its scene while the engine is switching that scene on would make the engine
    // skip the root after it.
    if (instance == this) platform::GameObject::DontDestroyOnLoad(&gameObject());
}

void NotificationSystem::Init() {
    instance = this;
    Log::Debug("try to create notification crossplatform");
    notification = std::make_shared<CNotificationAndroid>(pluginClass, activityClass);
    notification->Init();
    // With the flag off the backend still exists and hears about pauses, but nothing is cancelled
    // or scheduled.
    if (_enableNotify) {
        Log::Debug("enable notification");
        // Must come before the setup: cancelling afterwards would remove the reminders just
        // scheduled.
        CancelAllNotification();
        SetupNewNotification();
    }
    Log::Debug("Created notification crossplatform android");
}

NotificationSystem::TimePoint NotificationSystem::Now() const {
    return now ? now() : std::chrono::system_clock::now();
}

void NotificationSystem::SendNotification(int id, const std::string& title, const std::string& content,
                                          const std::string& small_icon, const std::string& big_icon,
                                          int64_t delay, bool hasSound, bool hasVibrate) {
    if (!_enableNotify) return;
    // The calendar cases rely on this check: a reminder for today at 08:00, set up at 09:00,
    // arrives as -3,600,000 ms and is dropped here.
    if (delay <= 0) {
        Log::Debug("can't start a notification with time <=0");
        return;
    }
    if (notification)
        notification->SendNotification(id, title, content, small_icon, big_icon, delay, hasSound, hasVibrate);
    Log::Debug("Send Notification content : " + content);
}

void NotificationSystem::CancelNotification(int id) {
    if (!notification) {
        Log::Debug("Cancel notification");
        return;
    }
    notification->CancelNotification(id);
}

void NotificationSystem::CancelAllNotification() {
    if (notification) notification->CancelAllNotification();
}

void NotificationSystem::SetupNewNotification() {
    if (!notification) return;
    for (const NotificationItem& item : notifyItems) SetupNotify(item);
}

// Definitions without a text are refused here, before any delay is worked out, so one bad entry
// does not stop the rest of the list.
void NotificationSystem::SetupNotify(const NotificationItem& item) {
    if (item.content.empty()) {
        Log::Error("notification " + std::to_string(item.id) + " has no content text; not scheduled");
        return;
    }
    // Read once per definition, so all members of a series are counted from the same moment.
    const TimePoint at = Now();
    if (item.notificationType == NotificationType::Repeat)
        SendRepeat(item, at);
    else
        SendOnce(item, at);
}

void NotificationSystem::SendOnce(const NotificationItem& item, TimePoint at) {
    int64_t delay = 0;
    switch (item.notificationTimeType) {
        case NotificationTimeType::DelayTime:
            // Seconds to milliseconds in 64 bits: 3,000,000 s becomes 3,000,000,000 ms, which an
            // int cannot hold.
            delay = int64_t{item.delayTime} * 1000;
            break;
        case NotificationTimeType::DelayDate:
            delay = NotificationTime::UntilDayAt(at, BoundDays(item.delayDate), ExactTime(item));
            Log::Debug("notification " + std::to_string(item.id) + " delay: " + std::to_string(delay));
            break;
        case NotificationTimeType::DelayDateInWeek: {
            // Days ahead to the wanted weekday, 0 to 6. On a Wednesday (3), a Monday (1) gives -2,
            // which becomes 5.
            int days = std::clamp(item.dateInWeek, 0, 6) - NotificationTime::Weekday(at);
            if (days < 0) days += 7;
            delay = NotificationTime::UntilDayAt(at, days, ExactTime(item));
            break;
        }
        case NotificationTimeType::SpecificDate: {
            std::optional<int64_t> until = NotificationTime::UntilDate(at, item.exactDate, ExactTime(item));
            if (!until) {
                Log::Error("notification " + std::to_string(item.id) + ": \"" + item.exactDate +
                           "\" is not a date written dd/MM/yyyy; not scheduled");
                return;
            }
            delay = *until;
            break;
        }
    }
    Send(item, item.id, delay);
}

void NotificationSystem::SendRepeat(const NotificationItem& item, TimePoint at) {
    const NotificationTime::ClockTime exact = ExactTime(item);
    // A negative count becomes 0 and schedules nothing.
    const int times = std::clamp(item.repeatTimes, 0, NotificationBounds::kMaxRepeatTimes);
    // Shared by the repeat cases: an id that does not fit skips that member only, and the loop
    // goes on.
    auto member = [&](int i, int64_t delay) {
        std::optional<int> id = MemberId(repeatitionID, i, item.id);
        if (!id) {
            Log::Error("notification " + std::to_string(item.id) + ": member " + std::to_string(i) +
                       " has no id that fits; not scheduled");
            return;
        }
        Send(item, *id, delay);
    };
    switch (item.notificationTimeType) {
        case NotificationTimeType::DelayTime:
            // The first member waits one full interval: a delayTime of 3600 gives 3,600,000 ms,
            // then 7,200,000 ms.
            for (int i = 0; i < times; ++i) member(i, int64_t{i + 1} * item.delayTime * 1000);
            return;
        case NotificationTimeType::DelayDate:
            // A delayDate of 2 lands 2, 4, 6 days after today, each at the exact clock time.
            for (int i = 0; i < times; ++i)
                member(i,
                       NotificationTime::UntilDayAt(at, BoundDays(int64_t{item.delayDate} * (i + 1)), exact));
            return;
        case NotificationTimeType::DelayDateInWeek: {
            // raw keeps its sign for the test below while days is the wrapped offset. On the
            // wanted weekday itself raw is 0: member 0 is left out, raw becomes 7, and member 1
            // goes out at 7 days. Adding 7 ends the divisibility by 3, so at most the first member
            // is left out.
            int raw = std::clamp(item.dateInWeek, 0, 6) - NotificationTime::Weekday(at);
            int days = raw < 0 ? raw + 7 : raw;
            for (int i = 0; i < times; ++i) {
                // A difference that is a multiple of 3 leaves this week out: the series
                // then starts a week later, each member keeping its own id.
                if (raw % 3 == 0)
                    raw += 7;
                else
                    member(i, NotificationTime::UntilDayAt(at, days, exact));
                // Advances for a left-out week too, which keeps member i in week i.
                days += 7;
            }
            return;
        }
        case NotificationTimeType::SpecificDate:
            // A fixed date does not repeat.
            return;
    }
}

void NotificationSystem::Send(const NotificationItem& item, int id, int64_t delay) {
    SendNotification(id, item.title, PickContent(item), item.small_icon, item.big_icon, delay, item.hasSound,
                     item.hasVibrate);
}

// Runs once per reminder sent, so members of one series can carry different texts.
std::string NotificationSystem::PickContent(const NotificationItem& item) {
    if (item.content.empty()) return {};
    return item.content[contentPicker_.NextInt(0, static_cast<int>(item.content.size()))];
}

void NotificationSystem::OnApplicationPause(bool paused) {
    Log::Debug(std::string("paused is: ") + (paused ? "True" : "False"));
    if (notification) notification->ApplicationPause(paused);
}
