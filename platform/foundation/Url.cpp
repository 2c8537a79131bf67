#include "platform/foundation/Url.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

#include "platform/foundation/Log.h"

namespace platform {
namespace {

Url::Launcher& TestLauncher() {
    static Url::Launcher launcher;
    return launcher;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// In a page the browser opens it, in a tab of its own that cannot reach back into ours.
// The address was checked to be plain http(s) above.
bool LaunchBrowser(const std::string& url) {
    const int opened = EM_ASM_INT(
        {
            if (typeof window == = "undefined") return 0;
            window.open(UTF8ToString($0), "_blank", "noopener");
            return 1;
        },
        url.c_str());
    if (!opened) Log::Error("cannot open URL: no browser window");
    return opened != 0;
}
#else
// Runs xdg-open with the address as its only argument, never through a shell, and does
// not wait for it. A middle child is forked so the browser launcher is adopted by init
// and never lingers as a zombie of the game. A close-on-exec pipe tells the game whether
// exec itself worked.
bool LaunchBrowser(const std::string& url) {
    // Everything the children need is prepared before fork: after it only
    // async-signal-safe calls are made.
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::Error(std::string("cannot open URL: pipe failed: ") + std::strerror(errno));
        return false;
    }
    const pid_t middle = fork();
    if (middle < 0) {
        close(report[0]);
        close(report[1]);
        Log::Error(std::string("cannot open URL: fork failed: ") + std::strerror(errno));
        return false;
    }
    if (middle == 0) {
        close(report[0]);
        const pid_t launcher = fork();
        if (launcher == 0) {
            execvp(program, argv);
            const int error = errno;
            ssize_t ignored = write(report[1], &error, sizeof error);
            (void)ignored;
            _exit(127);
        }
        if (launcher < 0) {
            const int error = errno;
            ssize_t ignored = write(report[1], &error, sizeof error);
            (void)ignored;
        }
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe reaches end-of-file once exec has closed the launcher's copy of it.
    int childError = 0;
    ssize_t got;
    do {
        got = read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof childError)) {
        Log::Error(std::string("cannot open URL: xdg-open did not start: ") + std::strerror(childError));
        return false;
    }
    return true;
}
#endif

}  // namespace

bool Url::IsAllowed(std::string_view url) {
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (url.size() == schemeLength || url[schemeLength] == '/') return false;  // no host
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

bool Url::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        // The refused text is not echoed: it may hold control characters.
        Log::Error("refused to open an address that is not a plain http(s) URL (" +
                   std::to_string(url.size()) + " bytes)");
        return false;
    }
    const std::string address(url);
    if (TestLauncher()) return TestLauncher()(address);
    return LaunchBrowser(address);
}

void Url::SetLauncherForTests(Launcher launcher) {
    TestLauncher() = std::move(launcher);
}

}  // namespace platform
