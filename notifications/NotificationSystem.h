#pragma once
// Schedules the game's reminders (shown by the device while the game is closed) from
// the definitions set by the scene. At every start it cancels whatever is pending and
// schedules every definition again from the current time; nothing is kept by the game.
//
// The first NotificationSystem created becomes `instance`, stays across scene loads and
// sets up; a later one does nothing. Going to the background and coming back is passed
// on to the device, which shows reminders only while the game is not in front.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "notifications/INotification.h"
#include "notifications/NotificationItem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"
#include "platform/foundation/Random.h"

class NotificationSystem : public platform::BehaviourOf<NotificationSystem> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Set by the scene before the object is first active.
    bool _enableNotify = false;
    int repeatitionID = 100;  // the id step between the members of a repeated series
    std::vector<NotificationItem> notifyItems;
    // The device plugin's Java class and the activity a tapped reminder opens.
    std::string pluginClass;
    std::string activityClass;

    std::shared_ptr<INotification> notification;
    inline static platform::Ref<NotificationSystem> instance;
    inline static const platform::GlobalReset instanceReset_{"NotificationSystem::instance",
                                                             [] { instance = nullptr; }};

    // The local time reminders are counted from; the system clock unless a test sets it.
    inline static std::function<TimePoint()> now;
    inline static const platform::GlobalReset nowReset_{"NotificationSystem::now", [] { now = nullptr; }};

    INotification* CurrentNotification() const { return notification.get(); }
    bool enableNotify() const { return _enableNotify; }

    void OnCreate() override;
    void OnStart() override;
    void OnApplicationPause(bool paused) override;

    void Init();
    // Hands one reminder to the backend: nothing while disabled, and nothing (after a log
    // line) for a delay that is not ahead of now.
    void SendNotification(int id, const std::string& title, const std::string& content,
                          const std::string& small_icon, const std::string& big_icon, int64_t delay,
                          bool hasSound, bool hasVibrate);
    void CancelNotification(int id);
    void CancelAllNotification();
    void SetupNewNotification();
    void SetupNotify(const NotificationItem& item);

private:
    TimePoint Now() const;
    void SendOnce(const NotificationItem& item, TimePoint at);
    void SendRepeat(const NotificationItem& item, TimePoint at);
    void Send(const NotificationItem& item, int id, int64_t delay);
    // A random candidate text; empty (after a log line) when the item has none.
    std::string PickContent(const NotificationItem& item);

    platform::Random contentPicker_{std::random_device{}()};
};
