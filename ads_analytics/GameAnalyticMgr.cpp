/*
 * Sends the game's usage events to the reward service bridge, and the watched-video event to the
 * analytics backend instead. The named methods are thin wrappers that fix an event id and go
 * through Send or SendWithSource; the latter adds a JSON object built in the shared map. A missing
 * bridge costs a log line and the event, nothing is queued.
 */
#include "ads_analytics/GameAnalyticMgr.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/interop/Analytics.h"
#include "reward/bridge/RedpacketSDKManager.h"

namespace {

// Looks the bridge up afresh for each event and logs the event id when there is none, so callers
// only have to test the result for null.
RedpacketSDKManager* Bridge(const char* eventId) {
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    if (!bridge)
        platform::Log::Error(
            std::string("GameAnalyticMgr: no reward service bridge (no \"Bootrap\"); event ") + eventId +
            " not sent");
    return bridge;
}

}  // namespace

void GameAnalyticMgr::Send(const char* eventId) {
    if (RedpacketSDKManager* bridge = Bridge(eventId)) bridge->onEvent(eventId);
}

void GameAnalyticMgr::SendWithSource(const char* eventId, const std::string& source) {
    // The map outlives the call, so it is emptied first; otherwise a key left by an earlier event
    // would go out with this one.
    _eventmap.clear();
    _eventmap["source"] = source;
    const std::string jsonData = platform::Json::Dump(nlohmann::json(_eventmap));
    if (RedpacketSDKManager* bridge = Bridge(eventId)) bridge->onEvent(eventId, jsonData);
}

void GameAnalyticMgr::cashPopOpen() {
    Send("cashPopOpen");
}
void GameAnalyticMgr::cashPopClose() {
    Send("cashPopClose");
}
void GameAnalyticMgr::cashPopInBtnSucCli() {
    Send("cashPopInBtnSucCli");
}
void GameAnalyticMgr::cashPopInBtnFailCli() {
    Send("cashPopInBtnFailCli");
}
void GameAnalyticMgr::WX_BIND() {
    Send("WX_BIND");
}
void GameAnalyticMgr::PopOpen(const std::string& source) {
    SendWithSource("PopOpen", source);
}
void GameAnalyticMgr::PopClose(const std::string& source) {
    SendWithSource("PopClose", source);
}
void GameAnalyticMgr::PopFree(const std::string& source) {
    SendWithSource("PopFree", source);
}
void GameAnalyticMgr::UsedFire() {
    Send("clickfire");
}
void GameAnalyticMgr::UsedBomb() {
    Send("clickbomb");
}
void GameAnalyticMgr::UsedInc() {
    Send("clickdouble");
}
void GameAnalyticMgr::UsedFullStar() {
    Send("clickfullstars");
}

// Level 12 goes out as event "level" with {"source":"12"}, then as reportLevel(12) with the number
// itself.
void GameAnalyticMgr::TotalLevelFinish(int id) {
    SendWithSource("level", std::to_string(id));
    // Without a bridge the event above has already said so.
    if (RedpacketSDKManager* bridge = RedpacketSDKManager::Instance()) bridge->reportLevel(id);
}

// Needs no bridge: both events go straight to the analytics backend, the first with the scene id
// as its placement and the second as a plain count of 1.
void GameAnalyticMgr::SeeAdSucceed(const std::string& source) {
    platform::interop::AnalyticsBackend& analytics = platform::interop::GetAnalytics();
    analytics.AdEvent(platform::interop::AdAction::RewardReceived, platform::interop::AdFormat::RewardedVideo,
                      "Video", source);
    analytics.DesignEvent("AD:Success", 1.0);
}

void GameAnalyticMgr::Initialize() {
    platform::interop::GetAnalytics().Initialize();
}
