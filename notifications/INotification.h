#pragma once
// What the notification system needs from the device: schedule a reminder `delay`
// milliseconds from now under an id, cancel one or all, and hear that the game went to
// the background or came back.
#include <cstdint>
#include <string>

class INotification {
public:
    virtual ~INotification() = default;

    virtual void Init() = 0;
    virtual void SendNotification(int id, const std::string& title, const std::string& content,
                                  const std::string& small_icon, const std::string& big_icon, int64_t delay,
                                  bool hasSound, bool hasVibrate) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void CancelAllNotification() = 0;
    virtual void ApplicationPause(bool paused) = 0;
};
