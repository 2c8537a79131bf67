/*
 * Passes rewarded-video requests to the reward service bridge and turns its answers into events.
 * ShowAwardVideo packs the scene id into an AdConfig and sends it as JSON; one of the two
 * callbacks later raises the matching event with the id from the answer. The two halves share no
 * request state, so the id alone ties an answer to its request.
 */
#include "ads_analytics/GameADManager.h"

#include "ads_analytics/GameAnalyticMgr.h"
#include "ads_analytics/RewardVideoSource.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "reward/bridge/RedpacketSDKManager.h"

GameADManager* GameADManager::instance() {
    if (m_Instance) return m_Instance.Get();
    platform::GameObject* bootrap = platform::GameObject::Find("Bootrap");
    // An inactive "Bootrap" gets no component, and the next call looks again.
    if (bootrap && bootrap->ActiveInHierarchy()) m_Instance = bootrap->AddComponent<GameADManager>();
    return m_Instance.Get();
}

void GameADManager::OnCreate() {
    // Keeps the first recorded facade; a later one never replaces it.
    if (!m_Instance) m_Instance = this;
}

void GameADManager::ShowAwardVideo(const std::string& scene, bool is0therAD) {
    AdConfig config;
    config.ad_id = scene;
    config.ad_type = "reward_video";
    config.ad_source = is0therAD ? RewardVideoSource::Other : scene;
    RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
    if (!bridge) {
        platform::Log::Error("GameADManager: no reward service bridge (no \"Bootrap\"); video " + scene +
                             " not requested");
        // Neither event is raised on this path; the log line is the only trace of the request.
        return;
    }
    bridge->showAd(platform::Json::Write(config));
}

void GameADManager::ShowAwardVideoCallBack(const AdConfig& adconfig) {
    eventAwardVideoCallBack.Raise(adconfig.ad_id);
    GameAnalyticMgr::SeeAdSucceed(adconfig.ad_id);
}

void GameADManager::ShowAwardVideoFailCallBack(const AdConfig& adconfig) {
    eventAwardVideoFailCallBack.Raise(adconfig.ad_id);
}

void GameADManager::ShowAwardVideoError(const std::string&) {}
void GameADManager::ShowInterstitial(const std::string&) {}
void GameADManager::ShowInterstitialVideoAd(const std::string&) {}
void GameADManager::ShowBanner() {}
void GameADManager::HideBanner() {}
void GameADManager::SelfHideBanner() {}
void GameADManager::SelfShowBanner() {}
