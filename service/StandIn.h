#pragma once
// The desktop stand-in of the phone's reward/ad service, analytics package and remote
// settings. Installed, it answers the game's Java calls through the interop seam under
// the service's own class names and sends its answers as messages to the game's
// receiver; the game cannot tell it from the phone's service. It decides every amount,
// cool-down and rule, from its rules file, and keeps its state in its own files in the
// player's data folder:
//     service_rules.json    the player's overrides of the shipped rules (optional)
//     service_state.db      balance, offers, withdrawals, daily counts, binding
//     service_events.jsonl  what the game reported, one JSON object a line
//     remote_settings.json  the remote settings, e.g. {"ball_bonus": 2} (optional)
//     notification_schedule.json  the reminders scheduled with the notification plugin
//
// Initialization -> Update every frame -> Uninstall, all on the main thread.
#include <optional>
#include <string>

#include "service/Clock.h"
#include "service/Videos.h"

namespace service {

struct StandInOptions {
    // The clock of cool-downs, expiry and days; empty for the default of Clock.h.
    Clock clock;
    // Real seconds between two looks at remote_settings.json; 0 looks every Update.
    double remoteSettingsPollSeconds = 1.0;
    // The local-notification plugin shows due reminders on the desktop (else it logs them).
    bool desktopNotifications = false;
};

class StandIn {
public:
    static constexpr const char* kRulesFile = "service_rules.json";
    static constexpr const char* kStateFile = "service_state.db";
    static constexpr const char* kEventsFile = "service_events.jsonl";
    static constexpr const char* kRemoteSettingsFile = "remote_settings.json";

    // Installs the stand-in (again, if it was installed). An empty or unusable data
    // folder keeps the state in memory and records nothing, after one error line.
    static void Install(const std::string& dataDir, const std::string& shippedRulesPath,
                        StandInOptions options = {});
    // Once a frame, with the frame's game time: plays videos, finishes a binding,
    // advances the default clock and looks at the remote settings file.
    static void Update(double gameDeltaSeconds);
    // Unregisters the classes and backends and closes the files. Answers already sent
    // stay queued for the game.
    static void Uninstall();
    static bool IsInstalled();

    // The video playing now, for an on-screen overlay.
    static std::optional<VideoState> CurrentVideo();
    // The player closes the video before its end: it fails.
    static void CloseVideo();

    // The daily bonus page the game asked for (startLocalPage), for an on-screen page.
    static bool IsDailyBonusPageOpen();
    static int DailyBonusPageShowCount();
    static void CloseDailyBonusPage();
    // The day's bonus the page shows, in yuan as the service writes it ("0.88").
    static std::string DailyBonusAmount();
    // The page's withdraw button: asks the game to open its withdrawal screen.
    static void OpenWithdrawPage();
};

}  // namespace service
