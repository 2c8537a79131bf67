#pragma once
// Shared by the reward, ads and player-data tests: a recording stand-in of the reward
// service's Java classes, a recording analytics backend, and a fixture with an engine, a
// boot object and an initialised bridge.
//
// Every effect the tests look for goes into one journal, in the order it happened:
//   service calls      "TQBusiSdk.getRedPacketRewardConfig(3)"  (arguments as Describe writes them)
//   analytics package  "analytics:AdEvent(RewardReceived, RewardedVideo, Video, revive)"
//   anything else the test subscribes, in its own words.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads_analytics/GameADManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/foundation/Log.h"
#include "platform/interop/Analytics.h"
#include "platform/interop/GameMessages.h"
#include "platform/interop/NativeClass.h"
#include "platform/prefs/PreferencesStore.h"
#include "playfield/PlayfieldState.h"
#include "reward/TQSdkCallback.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "shell/services/PlayerData.h"

namespace reward_test {

using platform::interop::Value;
using Journal = std::vector<std::string>;

// One Java class of the service: says yes to every method, notes every call and answers
// what the test set for that method (nothing by default).
class RecordingClass : public platform::interop::NativeClass {
public:
    using Method = std::function<Value(const std::vector<Value>&)>;

    RecordingClass(std::string shortName, Journal* journal,
                   std::map<std::string, Method, std::less<>>* methods)
        : shortName_(std::move(shortName)), journal_(journal), methods_(methods) {}

    bool HasStaticMethod(std::string_view) const override { return true; }
    Value CallStatic(std::string_view method, const std::vector<Value>& args) override {
        std::string call = shortName_ + "." + std::string(method) + "(";
        for (size_t i = 0; i < args.size(); ++i)
            call += (i ? ", " : "") + platform::interop::Describe(args[i]);
        journal_->push_back(call + ")");
        auto found = methods_->find(method);
        return found == methods_->end() ? Value{} : found->second(args);
    }
    Value GetStaticField(std::string_view field) override {
        ++fieldReads;
        journal_->push_back(shortName_ + "." + std::string(field));
        return {};
    }

    int fieldReads = 0;

private:
    std::string shortName_;
    Journal* journal_;
    std::map<std::string, Method, std::less<>>* methods_;
};

// The service's classes (and the player class the bridge reads the activity from),
// registered under their Java names while this lives.
class FakeService {
public:
    explicit FakeService(Journal* journal) {
        auto add = [&](const char* javaName, const char* shortName) {
            auto cls = std::make_shared<RecordingClass>(shortName, journal, &methods_);
            platform::interop::RegisterNativeClass(javaName, cls);
            return cls;
        };
        player = add(RedpacketSDKManager::kPlayerClass, "Player");
        add(RedpacketSDKManager::kTQSdkClass, "TQSdk");
        add(RedpacketSDKManager::kStorageClass, "Storage");
        add(RedpacketSDKManager::kTQAdSdkClass, "TQAdSdk");
        add(RedpacketSDKManager::kTQBusiSdkClass, "TQBusiSdk");
    }
    ~FakeService() { platform::interop::UnregisterAllNativeClasses(); }
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    // The same answer to every call of `method`, whatever the class.
    void Answer(const std::string& method, Value value) {
        methods_[method] = [value](const std::vector<Value>&) { return value; };
    }
    void On(const std::string& method, RecordingClass::Method body) { methods_[method] = std::move(body); }

    std::shared_ptr<RecordingClass> player;

private:
    std::map<std::string, RecordingClass::Method, std::less<>> methods_;
};

class RecordingAnalytics : public platform::interop::AnalyticsBackend {
public:
    explicit RecordingAnalytics(Journal* journal) : journal_(journal) {}
    void AdEvent(platform::interop::AdAction action, platform::interop::AdFormat format,
                 std::string_view adNetwork, std::string_view placement) override {
        journal_->push_back("analytics:AdEvent(" + std::string(ToString(action)) + ", " +
                            std::string(ToString(format)) + ", " + std::string(adNetwork) + ", " +
                            std::string(placement) + ")");
    }
    void DesignEvent(std::string_view eventId, std::optional<double> value) override {
        journal_->push_back("analytics:DesignEvent(" + std::string(eventId) + ", " +
                            (value ? std::to_string(static_cast<int>(*value)) : "none") + ")");
    }

private:
    Journal* journal_;
};

// The game's statics (static events, the player data's memory, the screens' state) as at
// program start.
inline void ClearGameEvents() {
    platform::ResetGlobalState();
}

// An engine with the boot object "Bootrap", the fake service and an initialised bridge.
// The journal is emptied after set-up, so it holds only what the test did.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ClearGameEvents();
        platform::interop::ClearMessages();
        platform::Prefs().DeleteAll();
        platform::interop::SetAnalyticsBackend(std::make_shared<RecordingAnalytics>(&journal));
        bootrap = platform::GameObject::Create("Bootrap");
        platform::GameObject::DontDestroyOnLoad(bootrap);
        bridge = RedpacketSDKManager::Instance();
        ASSERT_NE(bridge, nullptr);
        bridge->Initialize();
        journal.clear();
    }
    void TearDown() override {
        ClearGameEvents();
        platform::interop::ClearMessages();
        platform::interop::SetAnalyticsBackend(nullptr);
    }

    platform::Engine engine;
    Journal journal;
    FakeService service{&journal};
    platform::GameObject* bootrap = nullptr;
    RedpacketSDKManager* bridge = nullptr;
};

}  // namespace reward_test
