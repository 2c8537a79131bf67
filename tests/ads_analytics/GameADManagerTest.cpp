/*
 * Drives the ad facade from a video request to the listeners and analytics, with a scripted
 * service in place of the phone's. A request reaches the `showAd` handler, which sends a message
 * back; DeliverMessages hands that to the receiver component, and the outcome comes out as a
 * facade event. Requests, listener calls and analytics calls all land in the fixture's `journal`,
 * so one comparison checks both what happened and in which order. Tests clear the journal between
 * requesting and delivering to leave the request itself out.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads_analytics/GameADManager.h"
#include "ads_analytics/GameAdScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageTarget.h"
#include "platform/interop/GameMessages.h"
#include "reward/TQSdkCallback.h"
#include "reward/bridge/AdConfig.h"
#include "tests/reward/RewardTestKit.h"

using namespace reward_test;

namespace {

// The facade with the receiver in place and a service that plays every requested video
// and answers as the phone's would: a later message echoing the request.
class AdFacadeTest : public ServiceFixture {
protected:
    // The base comes first, since `service` and `journal` are its own. The receiver's object must
    // bear the name the messages are addressed to, or DeliverMessages finds no target.
    void SetUp() override {
        ServiceFixture::SetUp();
        platform::GameObject::Create(TQSdkCallback::kObjectName)->AddComponent<TQSdkCallback>();
        facade = GameADManager::instance();
        ASSERT_NE(facade, nullptr);
        // The request is pasted in as a JSON object, not as a quoted string, giving
        // {"action":"ad_over","jsonData":{"ad_id":"revive",...}}. `answer` is read when the call
        // comes, so a test sets it before asking for the video.
        service.On("showAd", [this](const std::vector<Value>& args) {
            const std::string& request = std::get<std::string>(args.at(0));
            platform::interop::SendMessageToGame(
                "TQSdkCallback", "callback", "{\"action\":\"" + answer + "\",\"jsonData\":" + request + "}");
            return Value{};
        });
        GameADManager::eventAwardVideoCallBack.Add(
            this, [this](const std::string& id) { journal.push_back("ok:" + id); });
        GameADManager::eventAwardVideoFailCallBack.Add(
            this, [this](const std::string& id) { journal.push_back("fail:" + id); });
    }

    // What the runner does between frames: each waiting message to its object's target.
    void DeliverMessages() {
        // Runs until no message waits. A failed ASSERT leaves this helper alone; the calling test
        // still goes on to its own checks.
        platform::interop::Message message;
        while (platform::interop::PopMessage(message)) {
            platform::GameObject* target = platform::GameObject::Find(message.receiver);
            ASSERT_NE(target, nullptr);
            auto* receiver = dynamic_cast<platform::MessageTarget*>(target->GetComponent<TQSdkCallback>());
            ASSERT_TRUE(receiver && receiver->OnMessage(message.method, message.payload));
        }
    }

    GameADManager* facade = nullptr;
    // The action the service reports: "ad_over" for a video watched to its end, "ad_error" or
    // "ad_cd" for one that failed or was refused.
    std::string answer = "ad_over";
};

}  // namespace

TEST_F(AdFacadeTest, RequestNamesSceneTypeAndSourceInThatOrder) {
    struct Row {
        const char* scene;
        bool other;
        std::string request;
    };
    // Without the `other` flag the source repeats the scene's id; with it the source is "otherAD".
    // The texts are compared whole, so the order of the keys counts too.
    const Row rows[] = {
        {Const::GameAdScene::GAMESCENE_PROP_FIRE, false,
         R"({"ad_id":"1001","ad_type":"reward_video","ad_source":"1001"})"},
        {Const::GameAdScene::GAMESCENE_ENDGAME_REVIVE, true,
         R"({"ad_id":"revive","ad_type":"reward_video","ad_source":"otherAD"})"},
        {Const::GameAdScene::GAMESCENE_REDPACKETBOX, false,
         R"({"ad_id":"redpacketbox","ad_type":"reward_video","ad_source":"redpacketbox"})"},
    };
    // This test looks at the request alone, so the handler sends no answer.
    service.On("showAd", [](const std::vector<Value>&) { return Value{}; });
    for (const Row& row : rows) {
        journal.clear();
        facade->ShowAwardVideo(row.scene, row.other);
        EXPECT_EQ(journal,
                  Journal{"TQAdSdk.showAd(" + platform::interop::Describe(Value(row.request)) + ")"});
    }
}

TEST_F(AdFacadeTest, WatchedVideoComesBackWithItsSceneAndReachesAnalytics) {
    facade->ShowAwardVideo(Const::GameAdScene::GAMESCENE_ENDGAME_REVIVE, true);
    journal.clear();
    DeliverMessages();
    // The listener runs before the two analytics entries, and the scene id from the echoed request
    // reaches both the listener and the ad event.
    EXPECT_EQ(journal,
              (Journal{"ok:revive", "analytics:AdEvent(RewardReceived, RewardedVideo, Video, revive)",
                       "analytics:DesignEvent(AD:Success, 1)"}));
}

TEST_F(AdFacadeTest, FailedOrRefusedVideoRaisesOnlyTheFailure) {
    for (const char* action : {"ad_error", "ad_cd"}) {
        SCOPED_TRACE(action);
        answer = action;
        facade->ShowAwardVideo(Const::GameAdScene::GAMESCENE_PROP_BOMB, false);
        journal.clear();
        DeliverMessages();
        // The whole journal is compared, so a success call or an analytics entry after a failure
        // would fail the test too.
        EXPECT_EQ(journal, Journal{"fail:1002"});
    }
}

TEST_F(AdFacadeTest, EveryListenerHearsEveryIdAndASuccessNobodyWantsIsStillReported) {
    Journal other;
    GameADManager::eventAwardVideoCallBack.Add(&other,
                                               [&other](const std::string& id) { other.push_back(id); });
    // Calls the facade directly, without service or messages, so an id that was never requested
    // can be used as well.
    facade->ShowAwardVideoCallBack(AdConfig{"1003", "reward_video", "1003"});
    EXPECT_EQ(other, Journal{"1003"});
    // Only the first entry is checked, because the analytics entries follow it.
    EXPECT_EQ(journal.front(), "ok:1003");

    // Drops both the fixture's listener and the one that holds a reference to the local `other`.
    // What the journal gets from here on can come from analytics alone.
    GameADManager::eventAwardVideoCallBack.Clear();
    journal.clear();
    facade->ShowAwardVideoCallBack(AdConfig{"gone", "reward_video", "gone"});
    EXPECT_EQ(journal, (Journal{"analytics:AdEvent(RewardReceived, RewardedVideo, Video, gone)",
                                "analytics:DesignEvent(AD:Success, 1)"}));
}

// Uses an engine of its own instead of the fixture, to start with no boot object. Nothing adds the
// facade by hand: once "Bootrap" exists, instance() finds it there and gives the same pointer on a
// second call.
TEST(AdFacadeInstance, LivesOnTheBootObjectOnly) {
    platform::Engine engine;
    EXPECT_EQ(GameADManager::instance(), nullptr);
    platform::GameObject* bootrap = platform::GameObject::Create("Bootrap");
    GameADManager* facade = GameADManager::instance();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(&facade->gameObject(), bootrap);
    EXPECT_EQ(GameADManager::instance(), facade);
}
