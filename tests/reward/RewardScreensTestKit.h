#pragma once
// The reward screens as the game builds them: the real boot scene (which builds the
// reward panels and opens the HUD on its first frame) over the recording service of the
// reward tests, answering what each test sets. Frames also step the tweens, as the game's
// runner does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/GlobalState.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/WidgetAutomation.h"
#include "playfield/shared/GameControllEvents.h"
#include "reward/BoxUI.h"
#include "reward/RedpacketADUI.h"
#include "reward/RedpacketMainUI.h"
#include "tests/shell/BootTestKit.h"
#include "ui/Scheduler.h"
#include "ui/UIManager.h"

namespace reward_screens_test {

using platform::interop::Value;

class RewardScreens : public shell_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        platform::ResetGlobalState();
        GameControllEvents::evect_Star.Clear();
        GameControllEvents::evect_BallCollision.Clear();
        platform::Tweens().KillAll();
        // A quiet service unless the test says otherwise: long cool-downs, no offers.
        service.Answer("getAirdropRewardCD", int64_t{1000});
        service.Answer("getCDRewardCD", int64_t{1000});
        service.Answer("getAirFloatRewardCD", int64_t{1000});
        service.Answer("isBonusShow", true);
        service.Answer("getBonusAmount", std::string("0.88"));
        service.Answer("getRedPacketRewardConfig", std::string("null"));
        service.Answer("getBallHitReward", int32_t{0});
        service.Answer("hasRedBox", true);
        service.Answer("isTaskOpen", false);
        service.Answer("isRankingOpen", false);
    }
    void TearDown() override {
        platform::Tweens().KillAll();
        platform::ResetGlobalState();
        GameControllEvents::evect_Star.Clear();
        GameControllEvents::evect_BallCollision.Clear();
        ShellFixture::TearDown();
    }

    // Boots: after this the HUD is open and every reward panel is registered.
    void Boot() {
        engine.LoadScene(BootScene::kBuildIndex);
        Frame();
        journal.clear();
    }

    void Frame() {
        engine.Frame(shell_test::kFrame);
        platform::Tweens().Update(shell_test::kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double seconds) {
        const double until = platform::Time::time + seconds;
        while (platform::Time::time < until - 1e-9) Frame();
    }

    // Every request of an offer is answered with this one (sourceId as asked).
    void OfferEveryTime(nlohmann::json offer) {
        service.On("getRedPacketRewardConfig", [offer](const std::vector<Value>& args) mutable {
            if (const int32_t* source = std::get_if<int32_t>(&args[0])) offer["sourceId"] = *source;
            return Value(offer.dump());
        });
    }
    // Offers numbered anew on each request: "offer-1", "offer-2", …
    void FreshOffers(int type = 3) {
        service.On("getRedPacketRewardConfig", [this, type](const std::vector<Value>& args) {
            nlohmann::json offer{{"configId", "offer-" + std::to_string(++offersMade)},
                                 {"value", 100},
                                 {"videovalue", 500},
                                 {"type", type},
                                 {"doublevalue", 5}};
            if (const int32_t* source = std::get_if<int32_t>(&args[0])) offer["sourceId"] = *source;
            return Value(offer.dump());
        });
    }

    // The service's payment confirmation, delivered as the service delivers it.
    void Paid(const std::string& configId) {
        Deliver("redpacket_got", {{"code", 0}, {"msg", "恭喜获得"}, {"configId", configId}});
    }
    void Deliver(const std::string& action, const nlohmann::json& data) {
        receiver()->callback(nlohmann::json{{"action", action}, {"jsonData", data}}.dump());
    }

    static TQSdkCallback* receiver() { return platform::GameObject::FindObjectOfType<TQSdkCallback>(); }
    static platform::GameObject* PanelObject(const char* canvas, const char* name) {
        platform::GameObject* parent = platform::GameObject::Find(std::string("Bootrap/") + canvas);
        return parent ? parent->FindChild(name) : nullptr;
    }
    template <class T>
    static T* Panel(const char* canvas, const char* name) {
        platform::GameObject* object = PanelObject(canvas, name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static RedpacketMainUI& Hud() {
        auto* hud = Panel<RedpacketMainUI>("RewardHudCanvas", RedpacketMainUI::NAME);
        EXPECT_NE(hud, nullptr);
        return *hud;
    }
    static RedpacketADUI& Dialog() {
        auto* dialog = Panel<RedpacketADUI>("RewardCanvas", RedpacketADUI::NAME);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static bool DialogOpen() { return Dialog().gameObject().ActiveSelf(); }
    static BoxUI& Box() {
        auto* box = Panel<BoxUI>("RewardCanvas", BoxUI::NAME);
        EXPECT_NE(box, nullptr);
        return *box;
    }
    static bool Clicked(const platform::Ref<platform::Button>& button) {
        if (!button) return false;
        std::string error;
        const bool ok = platform::ClickButtonOn(button->gameObject(), error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // How many journal lines start with `prefix`.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : journal) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    int offersMade = 0;
};

}  // namespace reward_screens_test
