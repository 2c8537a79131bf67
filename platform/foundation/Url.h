#pragma once
// Opens a web address in the desktop's browser. Only plain http:// and https:// addresses
// are passed on: printable ASCII, no spaces or control characters, a host after the
// scheme. Anything else is refused with one log line.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Url {
public:
    using Launcher = std::function<bool(const std::string& url)>;

    // True when the address was accepted and handed to the launcher successfully.
    static bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);

    // Replaces the real launcher (xdg-open) so tests open nothing; an empty function
    // brings the real one back.
    static void SetLauncherForTests(Launcher launcher);
};

}  // namespace platform
