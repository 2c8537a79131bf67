#pragma once
// The receiver of the reward service's answers. The service sends one JSON envelope per
// message, {"action": name, "jsonData": {...}}, to the object named "TQSdkCallback",
// method "callback"; the receiver turns the data into its record and hands it on.
//
// A message that is not JSON, lacks a member, or whose data does not fit its record is
// dropped with one log line and changes nothing.
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GlobalState.h"
#include "platform/core/MessageTarget.h"
#include "reward/bridge/WithdrawCallBackData.h"

class TQSdkCallback : public platform::BehaviourOf<TQSdkCallback>, public platform::MessageTarget {
public:
    static constexpr const char* kObjectName = "TQSdkCallback";
    static constexpr const char* kMethodName = "callback";

    // An offer was paid; carries its configId. Raised whatever the payment's code.
    inline static platform::Event<const std::string&> OnRedPacketGot;
    inline static const platform::GlobalReset OnRedPacketGotReset_{"TQSdkCallback::OnRedPacketGot",
                                                                   [] { OnRedPacketGot.Clear(); }};
    inline static platform::Event<const WithdrawCallBackData&> OnWithdrawCallBack;
    inline static const platform::GlobalReset OnWithdrawCallBackReset_{"TQSdkCallback::OnWithdrawCallBack",
                                                                       [] { OnWithdrawCallBack.Clear(); }};
    // Raised only for a binding that succeeded.
    inline static platform::Event<const WxbindData&> OnWxbindCallBack;
    // The service's hint (toast), after it was shown; carries its text.
    inline static platform::Event<const std::string&> OnToast;
    inline static const platform::GlobalReset OnWxbindCallBackReset_{"TQSdkCallback::OnWxbindCallBack",
                                                                     [] { OnWxbindCallBack.Clear(); }};
    inline static const platform::GlobalReset OnToastReset_{"TQSdkCallback::OnToast",
                                                            [] { OnToast.Clear(); }};

    // Makes the receiver outlive every scene change (its object must be a root). Done at
    // the first frame, not at creation: a root that leaves its scene while the engine is
    // switching that scene on makes the engine skip the root after it. The first frame
    // still comes before any scene load can complete.
    void OnStart() override;
    bool OnMessage(std::string_view method, const std::string& payload) override;

    // The entry point the service addresses.
    void callback(const std::string& jsonCallbackData);

    // One handler per action, each taking the action's data as JSON text.
    void ad_play(const std::string& jsonData);
    void ad_over(const std::string& jsonData);
    void ad_error(const std::string& jsonData);
    void ad_cd(const std::string& jsonData);
    void beans_add_sync(const std::string& jsonData);
    void redpacket_got(const std::string& jsonData);
    void withdraw(const std::string& jsonData);
    void withdraw_record(const std::string& jsonData);
    void wxbind(const std::string& jsonData);
    void toast(const std::string& jsonData);
    // Turns the red dot on whatever the data says, even with none.
    void withdraw_redot(const std::string& jsonData);
    void open_withdraw_page(const std::string& jsonData);
};
