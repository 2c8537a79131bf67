/*
 * Wires one process-wide service core to the game: opens its state and event files, hands its
 * analytics and settings backends to the interop layer, and forwards frame ticks and page calls. A
 * single owning pointer holds the core, and being installed means that this pointer is set.
 * Install fills it, Update drives it, and Uninstall detaches the core before freeing it. While it
 * is empty, the queries answer with nothing, zero or false and the actions do nothing.
 */
#include "service/StandIn.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/foundation/Log.h"
#include "platform/interop/Analytics.h"
#include "platform/interop/RemoteSettings.h"
#include "service/NotificationPlugin.h"
#include "service/ServiceClasses.h"
#include "service/ServiceCore.h"

namespace service {
namespace {

using platform::Log;

// Returned by reference, so Install can move a core in and Uninstall can empty the same pointer.
std::unique_ptr<ServiceCore>& Installed() {
    static std::unique_ptr<ServiceCore> core;
    return core;
}

// The folder, created if need be; empty when there is none to use.
std::string UsableFolder(const std::string& dataDir) {
    if (dataDir.empty()) {
        Log::Error("service stand-in: no data folder; its state lives in memory and nothing is recorded");
        return {};
    }
    std::error_code ec;
    // A failure here does not throw and is not examined; the directory check below decides, and
    // also turns down a plain file of that name.
    std::filesystem::create_directories(dataDir, ec);
    if (!std::filesystem::is_directory(dataDir, ec)) {
        Log::Error("service stand-in: cannot use data folder " + dataDir +
                   "; its state lives in memory and nothing is recorded");
        return {};
    }
    return dataDir;
}

// No folder gives an empty path, not the bare file name, which would land in the working
// directory. The state store takes an empty path as a database in memory.
std::string In(const std::string& folder, const char* file) {
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / file).string();
}

}  // namespace

void StandIn::Install(const std::string& dataDir, const std::string& shippedRulesPath,
                      StandInOptions options) {
    // The old core closes its files before the new one opens them.
    if (Installed()) Uninstall();
    const std::string folder = UsableFolder(dataDir);

    auto core = std::make_unique<ServiceCore>();
    // Refers into the heap object, so it stays valid when the pointer moves below.
    Context& ctx = core->ctx;
    // Its calls go to the events log too, which is open before the game can call.
    NotificationPlugin::Install(folder, {options.clock, options.desktopNotifications, &ctx.events});
    // Moved only after the plugin has been given the same clock.
    ctx.clock = ServiceClock(std::move(options.clock));
    ctx.rules = Rules::Load(shippedRulesPath, In(folder, kRulesFile));
    // Needs the rules first: their starting beans become the balance of a state that has none.
    ctx.data.Open(In(folder, kStateFile), ctx.rules.startBeans);
    ctx.events.Open(In(folder, kEventsFile), ctx.clock);
    core->offers.Purge();

    core->analytics = std::make_shared<AnalyticsLog>(ctx.events);
    platform::interop::SetAnalyticsBackend(core->analytics);
    core->remoteSettings = std::make_shared<RemoteSettingsFile>(In(folder, kRemoteSettingsFile),
                                                                options.remoteSettingsPollSeconds);
    platform::interop::SetRemoteSettingsBackend(core->remoteSettings);

    RegisterServiceClasses(*core);
    Installed() = std::move(core);
    Log::Debug("service stand-in: installed" + (folder.empty() ? std::string() : " in " + folder));
    // After the classes: a listener may call the service as soon as it hears of new settings.
    Installed()->remoteSettings->Poll();
}

void StandIn::Update(double gameDeltaSeconds) {
    ServiceCore* core = Installed().get();
    if (!core) return;
    // First, so that later steps of this frame read the advanced time.
    core->ctx.clock.AdvanceGameTime(gameDeltaSeconds);
    core->videos.Update(gameDeltaSeconds);
    core->withdrawals.Update(gameDeltaSeconds);
    core->remoteSettings->Update();
    NotificationPlugin::Update();
}

void StandIn::Uninstall() {
    // Ahead of the core, whose event log the plugin was given a pointer to.
    NotificationPlugin::Uninstall();
    std::unique_ptr<ServiceCore>& core = Installed();
    if (!core) return;
    UnregisterServiceClasses();
    core->videos.Stop();
    // Detached only if still ours; a backend set by someone else since then stays.
    if (&platform::interop::GetAnalytics() == core->analytics.get())
        platform::interop::SetAnalyticsBackend(nullptr);
    if (&platform::interop::GetRemoteSettings() == core->remoteSettings.get()) {
        platform::interop::SetRemoteSettingsBackend(nullptr);
    }
    core->ctx.events.Close();
    core->ctx.data.Close();
    core.reset();
}

bool StandIn::IsInstalled() {
    return Installed() != nullptr;
}

std::optional<VideoState> StandIn::CurrentVideo() {
    return Installed() ? Installed()->videos.Current() : std::nullopt;
}

void StandIn::CloseVideo() {
    if (Installed()) Installed()->videos.Close();
}

bool StandIn::IsDailyBonusPageOpen() {
    return Installed() && Installed()->pages.DailyBonusOpen();
}

int StandIn::DailyBonusPageShowCount() {
    return Installed() ? Installed()->pages.DailyBonusShowCount() : 0;
}

void StandIn::CloseDailyBonusPage() {
    if (Installed()) Installed()->pages.CloseDailyBonus();
}

std::string StandIn::DailyBonusAmount() {
    return Installed() ? Installed()->ctx.rules.bonusAmount : std::string();
}

void StandIn::OpenWithdrawPage() {
    if (Installed()) Installed()->pages.OpenWithdrawPage();
}

}  // namespace service
