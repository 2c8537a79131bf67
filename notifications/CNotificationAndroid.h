#pragma once
// The backend over the phone's local-notification plugin: every operation is one static
// call of the plugin's Java class, through a class handle made for that call and dropped
// after it. Both class names are settings, fixed at construction.
//
//   Init                   setAppActivity(1)
//   ApplicationPause       setAppActivity(0 paused, 1 back)
//   SendNotification       startNotify(title, content, small icon, big icon, sound 1/0,
//                                      vibrate 1/0, delay ms (long), id, activity class)
//   CancelNotification     cancelNotify(id)
//   CancelAllNotification  cancelAllNotify()
#include <string>

#include "notifications/INotification.h"

class CNotificationAndroid : public INotification {
public:
    // `pluginpackage`: the plugin's Java class; `activityClass`: the engine's player
    // activity, which a tapped notification opens.
    CNotificationAndroid(std::string pluginpackage, std::string activityClass)
        : pluginpackage(std::move(pluginpackage)), activityClass(std::move(activityClass)) {}

    void Init() override;
    void SendNotification(int id, const std::string& title, const std::string& content,
                          const std::string& small_icon, const std::string& big_icon, int64_t delay,
                          bool hasSound, bool hasVibrate) override;
    void CancelNotification(int id) override;
    void CancelAllNotification() override;
    void ApplicationPause(bool paused) override;

    const std::string pluginpackage;
    const std::string activityClass;
};
