#pragma once
// The rewarded-video facade. A screen asks for a video under its ad scene id; the answer
// comes back later through the service receiver and is broadcast with that id. Every
// screen that offers a video listens while it is visible and acts on its own id only.
// Several requests may be outstanding: nothing is remembered between request and answer.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"
#include "reward/bridge/AdConfig.h"

class GameADManager : public platform::BehaviourOf<GameADManager> {
public:
    // Raised with the ad scene id of a video watched to the end.
    inline static platform::Event<const std::string&> eventAwardVideoCallBack;
    inline static const platform::GlobalReset eventAwardVideoCallBackReset_{
        "GameADManager::eventAwardVideoCallBack", [] { eventAwardVideoCallBack.Clear(); }};
    // Raised with the ad scene id of a video that failed or was refused.
    inline static platform::Event<const std::string&> eventAwardVideoFailCallBack;
    inline static const platform::GlobalReset eventAwardVideoFailCallBackReset_{
        "GameADManager::eventAwardVideoFailCallBack", [] { eventAwardVideoFailCallBack.Clear(); }};

    // The recorded facade, else a new one added to the active "Bootrap" object; nullptr
    // when there is neither.
    static GameADManager* instance();

    void OnCreate() override;

    // Sends {"ad_id":scene,"ad_type":"reward_video","ad_source":scene or "otherAD"}.
    void ShowAwardVideo(const std::string& scene, bool is0therAD);
    // The service's "ad_over": the event, then the analytics report whether or not
    // anybody listened.
    void ShowAwardVideoCallBack(const AdConfig& adconfig);
    // The service's "ad_error" and "ad_cd". Not reported to analytics.
    void ShowAwardVideoFailCallBack(const AdConfig& adconfig);

    // Interstitials and banners: this build shows none, so these do nothing.
    void ShowAwardVideoError(const std::string& eventtype);
    void ShowInterstitial(const std::string& eventtype);
    void ShowInterstitialVideoAd(const std::string& eventtype);
    void ShowBanner();
    void HideBanner();
    void SelfHideBanner();
    void SelfShowBanner();

private:
    inline static platform::Ref<GameADManager> m_Instance;
    inline static const platform::GlobalReset m_InstanceReset_{"GameADManager::m_Instance",
                                                               [] { m_Instance = nullptr; }};
};
