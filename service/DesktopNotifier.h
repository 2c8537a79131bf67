#pragma once
// The desktop's notification service (libnotify over the session bus), loaded when the
// first reminder is shown, so the game starts and runs the same where the library is
// missing or no notification service answers: Show then says false and the caller logs
// the reminder instead.
#include <string>

namespace service {

class DesktopNotifier {
public:
    DesktopNotifier() = default;
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // True when the desktop took the notification. After a failure to load or to reach
    // the service, later calls fail at once instead of trying again every time.
    bool Show(const std::string& title, const std::string& body);

private:
    bool Load();

    struct Library;
    Library* library_ = nullptr;
    bool unavailable_ = false;
};

}  // namespace service
