/*
 * Feeds the receiver messages as the service sends them, a JSON envelope of an action name and its
 * data, and checks everything that follows. The fixture subscribes to the receiver's results and
 * writes them into the journal that also takes service calls and analytics, so one comparison
 * covers both the effects and their order. Most actions go through a table run against a single
 * receiver. The remaining tests call handlers directly, deliver a message by object name, take the
 * ad facade away and load a second scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardTestKit.h"
#include "ads_analytics/GameADManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageTarget.h"
#include "platform/foundation/Log.h"
#include "platform/interop/GameMessages.h"
#include "reward/TQSdkCallback.h"
#include "shell/services/PlayerData.h"

using namespace reward_test;

namespace {

// The receiver on its object, with every listener of its results journaled: the three
// receiver events, the two ad events and the player data's two callbacks. Service calls
// and analytics land in the same journal (see the kit).
class ReceiverTest : public ServiceFixture {
protected:
    // The base set-up comes first because it resets the game's static events; listeners added
    // before it would be lost. The journal is emptied last, so that set-up leaves no entries for a
    // test to trip over.
    void SetUp() override {
        ServiceFixture::SetUp();
        receiver = platform::GameObject::Create(TQSdkCallback::kObjectName)->AddComponent<TQSdkCallback>();
        GameADManager::instance();  // the facade exists before any answer, as at boot
        // The starting values differ from what the table later sends, 120 beans and the dot on, so
        // the final checks can only pass if the messages took effect.
        PlayerData::Instance().UpdateBeansNum(BeansAddData{0, 100});
        PlayerData::Instance().UpdateRedpackedPointState(false);

        TQSdkCallback::OnRedPacketGot.Add(this,
                                          [this](const std::string& id) { journal.push_back("got:" + id); });
        TQSdkCallback::OnWithdrawCallBack.Add(this, [this](const WithdrawCallBackData& d) {
            journal.push_back("withdraw:" + std::to_string(d.code) + ":" + (d.refresh ? "refresh" : "stay"));
        });
        TQSdkCallback::OnWxbindCallBack.Add(
            this, [this](const WxbindData& d) { journal.push_back("wxbind:" + std::to_string(d.code)); });
        GameADManager::eventAwardVideoCallBack.Add(
            this, [this](const std::string& id) { journal.push_back("ad ok:" + id); });
        GameADManager::eventAwardVideoFailCallBack.Add(
            this, [this](const std::string& id) { journal.push_back("ad fail:" + id); });
        PlayerData::Instance().OnBeansChange.Add(
            this, [this](int32_t n) { journal.push_back("beans:" + std::to_string(n)); });
        PlayerData::Instance().OnRedpackedPointChange.Add(
            this, [this](bool on) { journal.push_back(std::string("redot:") + (on ? "on" : "off")); });
        journal.clear();
    }

    TQSdkCallback* receiver = nullptr;
};

// One row of the table. The effects are the whole journal expected, in order, while the logged
// fragments need only occur somewhere in the log. Those fragments also decide how many errors the
// row may log.
struct Case {
    const char* name;
    std::string envelope;
    Journal effects;
    std::vector<std::string> logged;  // fragments that must be in the log
    const char* hint = nullptr;       // the text shown to the player, if any
};

// The data is pasted in without quotes, so it must itself be valid JSON. Rows that need a broken
// envelope, such as data given as a text, write theirs by hand.
std::string Envelope(const std::string& action, const std::string& data) {
    return "{\"action\":\"" + action + "\",\"jsonData\":" + data + "}";
}

}  // namespace

TEST_F(ReceiverTest, EveryActionReachesItsListeners) {
    // The rows share one receiver and one data store and run from top to bottom. The good rows
    // leave 120 beans and the dot on, and the malformed rows after them must not disturb that. A
    // new row that changes either value also changes what the checks after the loop have to
    // expect.
    const Case cases[] = {
        {"ad_play logs and does nothing",
         Envelope("ad_play", R"({"ad_id":"1001"})"),
         {},
         {"返回值：ad_play{\"ad_id\":\"1001\"}"}},
        {"ad_over succeeds and is reported",
         Envelope("ad_over", R"({"ad_id":"revive","ad_type":"reward_video","ad_source":"otherAD"})"),
         {"ad ok:revive", "analytics:AdEvent(RewardReceived, RewardedVideo, Video, revive)",
          "analytics:DesignEvent(AD:Success, 1)"},
         {"返回值：ad_over{"}},
        {"ad_error fails",
         Envelope("ad_error", R"({"ad_id":"1002"})"),
         {"ad fail:1002"},
         {"返回值：ad_error{"}},
        {"ad_cd fails",
         Envelope("ad_cd", R"({"ad_id":"redpacketbox"})"),
         {"ad fail:redpacketbox"},
         {"返回值：ad_cd{"}},
        {"beans_add_sync sets the balance",
         Envelope("beans_add_sync", R"({"addAmount":20,"userAmount":120})"),
         {"beans:120"},
         {}},
        {"redpacket_got with a failure code still pays",
         Envelope("redpacket_got", R"({"code":1,"msg":"到账","configId":"c9"})"),
         {"got:c9"},
         {},
         "到账"},
        {"withdraw succeeded",
         Envelope("withdraw", R"({"code":0,"msg":"成功","refresh":false})"),
         {"TQSdk.onEvent(\"cashPopInBtnSucCli\")", "withdraw:0:stay"},
         {"返回值：withdraw"},
         "成功"},
        {"withdraw failed",
         Envelope("withdraw", R"({"code":3,"msg":"余额不足","refresh":true})"),
         {"TQSdk.onEvent(\"cashPopInBtnFailCli\")", "withdraw:3:refresh"},
         {"返回值：withdraw"},
         "余额不足"},
        {"withdraw_record failed shows its text",
         Envelope("withdraw_record", R"({"code":2,"msg":"稍后再试"})"),
         {},
         {"返回值：withdraw_record"},
         "稍后再试"},
        {"withdraw_record with records",
         Envelope("withdraw_record", R"({"code":0,"data":[{"id":1,"amount":0.3}]})"),
         {},
         {"返回值：withdraw_record"}},
        {"wxbind succeeded",
         Envelope("wxbind", R"({"code":0,"msg":"绑定成功"})"),
         {"TQSdk.onEvent(\"WX_BIND\")", "wxbind:0"},
         {"返回值：wxbind"},
         "绑定成功"},
        {"wxbind failed only shows its text",
         Envelope("wxbind", R"({"code":1,"msg":"绑定失败"})"),
         {},
         {"返回值：wxbind"},
         "绑定失败"},
        {"toast shows its text", Envelope("toast", R"({"msg":"明日再来"})"), {}, {}, "明日再来"},
        {"withdraw_redot turns the dot on whatever its data",
         Envelope("withdraw_redot", R"({"show":false})"),
         {"redot:on"},
         {"返回值：withdraw_redot"}},
        {"open_withdraw_page opens the panel by name",
         Envelope("open_withdraw_page", R"({"from":"push"})"),
         {},
         {"Can't find ui with name:RedpacketWithdrawalUI"}},
        // Malformed: dropped with one line, nothing changes.
        {"empty envelope", "", {}, {"返回值为空"}},
        {"not JSON", "{\"action\":", {}, {"message dropped"}},
        {"not an object", "[\"ad_over\"]", {}, {"message dropped"}},
        {"no action", R"({"jsonData":{"ad_id":"1"}})", {}, {"message dropped"}},
        {"action not a text", R"({"action":7,"jsonData":{}})", {}, {"message dropped"}},
        {"no data", R"({"action":"ad_over"})", {}, {"message dropped"}},
        {"data as text", R"({"action":"ad_over","jsonData":"{\"ad_id\":\"1\"}"})", {}, {"message dropped"}},
        {"data of the wrong type",
         Envelope("beans_add_sync", R"({"userAmount":"lots"})"),
         {},
         {"message dropped"}},
        {"beans_add_sync below zero",
         Envelope("beans_add_sync", R"({"addAmount":-121,"userAmount":-1})"),
         {},
         {"message dropped: beans_add_sync gives a balance of -1 beans"}},
        {"withdraw with a bad member",
         Envelope("withdraw", R"({"code":0,"msg":"x","refresh":"yes"})"),
         {},
         {"message dropped"}},
        {"records with a bad entry",
         Envelope("withdraw_record", R"({"code":2,"msg":"m","data":[{"amount":"?"}]})"),
         {},
         {"message dropped"}},
        {"action in other letters",
         Envelope("AD_OVER", R"({"ad_id":"1"})"),
         {},
         {"没有处理的数据 = AD_OVER"}},
        {"unknown action", Envelope("lottery", "{}"), {}, {"没有处理的数据 = lottery"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // A fresh capture for each row keeps the error and hint counts below to the lines of this
        // one message.
        platform::LogCapture log;
        receiver->callback(c.envelope);
        // The journals are compared whole, so an extra effect or a swapped order fails too. For
        // ad_over this fixes that the listeners hear of the ad before analytics does, and for the
        // rows with no effects it shows that no listener was called.
        EXPECT_EQ(journal, c.effects);
        for (const std::string& fragment : c.logged)
            EXPECT_TRUE(log.Contains(fragment)) << fragment << "\n" << log.Text();
        // A good message logs no problem; a bad one exactly one line.
        int problems = 0;
        // Counts the expected errors from the row itself. The fragment "message dropped" holds one
        // of the four kinds and adds 1, while "返回值：ad_play" holds none and adds 0. A new kind of
        // error line has to join this list, or its row fails on the count.
        for (const std::string& fragment : c.logged)
            for (const char* kind : {"message dropped", "返回值为空", "没有处理的数据", "Can't find ui"})
                problems += fragment.find(kind) != std::string::npos;
        // An exact count, so an error that the row does not announce fails even when all its
        // fragments were found.
        EXPECT_EQ(log.ErrorCount(), problems) << log.Text();
        // A text for the player must appear exactly once. A row without one must show no hint at
        // all, which covers records that arrive with code 0 as well as the dropped messages.
        if (c.hint)
            EXPECT_EQ(log.Count(std::string("hint: ") + c.hint), 1) << log.Text();
        else
            EXPECT_FALSE(log.Contains("hint: ")) << log.Text();
    }
    // Dropped messages left the data store as the good ones set it.
    EXPECT_EQ(PlayerData::Instance().Beans(), 120);
    // The dot is on although the only message about it carried show as false.
    EXPECT_TRUE(PlayerData::Instance().RedpackedPointState());
}

// Calls the handlers directly, past the envelope parsing in callback, to fix what each does with
// an empty text. An empty envelope is logged as an error, but an empty text given to a handler is
// not.
TEST_F(ReceiverTest, HandlersGivenNoTextStopAfterTheirLogLineExceptTheRedDot) {
    using Handler = void (TQSdkCallback::*)(const std::string&);
    // withdraw_redot is left out of this list because it acts without needing its data; it is
    // called on its own at the end.
    const Handler handlers[] = {
        &TQSdkCallback::ad_play,
        &TQSdkCallback::ad_over,
        &TQSdkCallback::ad_error,
        &TQSdkCallback::ad_cd,
        &TQSdkCallback::beans_add_sync,
        &TQSdkCallback::redpacket_got,
        &TQSdkCallback::withdraw,
        &TQSdkCallback::withdraw_record,
        &TQSdkCallback::wxbind,
        &TQSdkCallback::toast,
        &TQSdkCallback::open_withdraw_page,
    };
    platform::LogCapture log;
    for (Handler handler : handlers) (receiver->*handler)("");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.ErrorCount(), 0) << log.Text();
    // Eleven handlers run but only seven write this line. beans_add_sync, redpacket_got, toast and
    // open_withdraw_page stay silent.
    EXPECT_EQ(log.Count("返回值："), 7)
        << "ad_play, ad_over, ad_error, ad_cd, withdraw, withdraw_record, wxbind";

    receiver->withdraw_redot("");
    // The journal was still empty before this call, so the single entry comes from the red dot
    // handler.
    EXPECT_EQ(journal, Journal{"redot:on"});
}

// Follows a message along its whole route: sent by object and method name, taken from the queue,
// matched to an object by name and handed to the component. The test does the delivery by hand, so
// that it can try a wrong method name on the way.
TEST_F(ReceiverTest, MessagesSentToTheObjectByNameReachTheEntryPoint) {
    platform::interop::SendMessageToGame("TQSdkCallback", "callback",
                                         Envelope("redpacket_got", R"({"configId":"c4"})"));
    platform::interop::Message message;
    // A fatal check, because the steps below use the receiver, method and payload that this call
    // fills in.
    ASSERT_TRUE(platform::interop::PopMessage(message));
    platform::GameObject* target = platform::GameObject::Find(message.receiver);
    ASSERT_NE(target, nullptr);
    // The cast gives null if the component does not implement MessageTarget, the interface through
    // which messages are delivered by method name.
    auto* messages = dynamic_cast<platform::MessageTarget*>(target->GetComponent<TQSdkCallback>());
    ASSERT_NE(messages, nullptr);

    // A refused method must return false and also leave the payload unused. The same payload is
    // delivered properly below, where it does produce an entry.
    EXPECT_FALSE(messages->OnMessage("other", message.payload))
        << "only the entry point is a method of the receiver";
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(messages->OnMessage(message.method, message.payload));
    EXPECT_EQ(journal, Journal{"got:c4"});
}

// The receiver has an object of its own outside the boot object, so it outlives the destruction
// and still gets the ad answer.
TEST_F(ReceiverTest, AnAdAnswerWithoutAFacadeIsDroppedWithALine) {
    platform::GameObject::Destroy(bootrap);
    // The frame lets the destruction go through. The check after it makes sure that the facade is
    // really gone, since otherwise the test would exercise the ordinary path.
    engine.Frame(1.0f / 60);
    ASSERT_EQ(GameADManager::instance(), nullptr);
    platform::LogCapture log;
    receiver->callback(Envelope("ad_over", R"({"ad_id":"1001"})"));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains("no ad facade"));
}

// Uses its own engine and two scenes in place of the fixture. Scene 0 holds the receiver and an
// ordinary object, and scene 1 is empty, so whatever is found after the second load was carried
// over.
TEST(Receiver, OutlivesSceneLoads) {
    platform::Engine engine;
    engine.RegisterScene(0, "boot", [](platform::Scene&) {
        platform::GameObject::Create(TQSdkCallback::kObjectName)->AddComponent<TQSdkCallback>();
        platform::GameObject::Create("Bootrap");
    });
    engine.RegisterScene(1, "play", [](platform::Scene&) {});
    engine.LoadScene(0);
    // This object is created after the receiver in the same scene, so finding it shows that the
    // receiver's own start does not disturb the objects that follow it.
    EXPECT_NE(platform::GameObject::Find("Bootrap"), nullptr)
        << "an object after the receiver is still switched on";
    engine.Frame(1.0f / 60);
    engine.LoadScene(1);
    platform::GameObject* receiver = platform::GameObject::Find(TQSdkCallback::kObjectName);
    ASSERT_NE(receiver, nullptr);
    EXPECT_NE(receiver->GetComponent<TQSdkCallback>(), nullptr);
    // The ordinary object has to be gone. This proves that the load did clear the scene and that
    // the receiver's survival is its own doing.
    EXPECT_EQ(platform::GameObject::Find("Bootrap"), nullptr);
}
