#pragma once
// The one bridge to the phone's reward/ad service: class handles of its Java classes and
// one synchronous static call per operation. Results come back unchanged; everything the
// service does later arrives as a message at TQSdkCallback instead.
//
// Calls made before Initialize find no class handle: the seam logs each and the
// operation answers its type's default (0, false, empty, no record).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Object.h"
#include "platform/interop/JavaClass.h"
#include "platform/interop/Value.h"
#include "reward/bridge/RedPacketReward.h"
#include "reward/bridge/WithdrawConfigResponse.h"

class RedpacketSDKManager : public platform::BehaviourOf<RedpacketSDKManager> {
public:
    static constexpr const char* kPlayerClass = "com.volley.engine.GamePlayer";
    static constexpr const char* kTQSdkClass = "com.tarvel.android.tqbusi.TQSdk";
    static constexpr const char* kStorageClass = "com.tarvel.android.tqbusi.Storage";
    static constexpr const char* kTQAdSdkClass = "com.tarvel.android.tqbusi.TQAdSdk";
    static constexpr const char* kTQBusiSdkClass = "com.tarvel.android.tqbusi.TQBusiSdk";
    static constexpr const char* kDailyBonusPage = "com.tarvel.android.sdk.DailyBonusActivity";

    RedpacketSDKManager() = default;
    // A copy starts uninitialised: handles belong to the bridge that made them.
    RedpacketSDKManager(const RedpacketSDKManager& other)
        : platform::BehaviourOf<RedpacketSDKManager>(other) {}

    // The recorded bridge, else a new one added to the active "Bootrap" object; nullptr
    // when there is neither.
    static RedpacketSDKManager* Instance();

    void OnCreate() override;

    // Makes the class handles, once; later calls change nothing.
    void Initialize();

    // com.tarvel.android.tqbusi.TQSdk
    std::string bindUserInfo(const std::string& userId);
    void onEvent(const std::string& eventId);
    void onEvent(const std::string& eventId, const std::string& jsonData);
    void startLocalPage(const std::string& pageName);
    void onGameLoadOver();

    // com.tarvel.android.tqbusi.TQAdSdk
    void showAd(const std::string& adConfig);
    void onGameWindowShow(int32_t source, int32_t mode);
    void onGameWindowClose(int32_t source, int32_t mode);
    void onGameWindowClose(int32_t source);

    // com.tarvel.android.tqbusi.TQBusiSdk
    int32_t getBeansAmount();
    bool isWithdrawRedotShow();
    // No record when the service has no such offer now (its answer is empty or "null").
    std::optional<RedPacketReward> getRedPacketRewardConfig(int32_t sourceId);
    void getRedPacketReward(const std::string& configId, bool playvideo);
    void onRedPacketOpen(const std::string& configId);
    void onRedPacketClosed(const std::string& configId);
    int32_t getBallHitReward();
    int64_t getRedBallRewardCD();
    float getAirFloatRewardCD();  // seconds
    float getAirdropRewardCD();   // seconds
    int32_t getCDRewardCD();      // whole seconds, the low 32 bits of the service's long
    bool isBonusShow();
    std::string getBonusAmount();
    bool IsTaskOpen();
    bool IsRankingOpen();
    void OpenTaskRedPackage();
    void OpenRanking();
    void reportLevel(int32_t level);
    bool hasRedBox(int32_t level);
    int32_t getLevelStarReward(int32_t level, int32_t star);
    int32_t getLevelCheatCount();
    void onLevelCheatUsed();
    void withdraw(int32_t id);
    void diamondExchange(int32_t id);
    void getWithdrawRecord(int32_t maxId);
    bool isWXBind();
    void wxBind();
    // No record when the service has no configuration now.
    std::optional<WithdrawConfigResponse> getNewWithdrawConfig();

    bool IsInitialized() const { return initialized_; }

    // Read from the player class at initialisation and kept. A Java object cannot cross
    // the seam, so this holds nothing on the desktop; nothing calls on it anyway.
    platform::interop::Value currentActivity;
    platform::interop::JavaClass joTQSdk;
    platform::interop::JavaClass joStorage;
    platform::interop::JavaClass joTQAdSdk;
    platform::interop::JavaClass joTQBusiSdk;

private:
    void IniAnroid();

    inline static platform::Ref<RedpacketSDKManager> m_Instance;
    inline static const platform::GlobalReset m_InstanceReset_{"RedpacketSDKManager::m_Instance",
                                                               [] { m_Instance = nullptr; }};
    // The "run once" guard. currentActivity cannot be it: it reads as nothing wherever the
    // activity object cannot cross the seam.
    bool initialized_ = false;
};
