/*
 * Receives the reward service's messages and turns them into game calls. OnMessage passes on the
 * payload of one method name; callback checks the JSON envelope, turns its data back into text and
 * looks the action up in a table of handlers. Most handlers read that text into a typed record,
 * then inform the ad facade, the player's data, a panel or an event's listeners. A message that
 * fails a check is logged and goes no further, so nobody downstream sees half a record.
 */
#include "reward/TQSdkCallback.h"

#include <optional>
#include <string>
#include <utility>

#include "ads_analytics/GameADManager.h"
#include "ads_analytics/GameAnalyticMgr.h"
#include "platform/core/GameObject.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "reward/RedpacketWithdrawalRecordUI.h"
#include "reward/bridge/AdConfig.h"
#include "reward/bridge/BeansAddData.h"
#include "reward/bridge/CallBackData.h"
#include "reward/bridge/RedpacketGotData.h"
#include "reward/bridge/ToastData.h"
#include "reward/bridge/WithdrawRecordResponse.h"
#include "shell/services/HintManager.h"
#include "shell/services/PlayerData.h"
#include "ui/UIManager.h"

namespace {

using Handler = void (TQSdkCallback::*)(const std::string&);

// Ties an action's name to the member function that handles it; callback compares the name as text
// and calls the function on itself.
struct Route {
    const char* action;
    Handler handler;
};

// A new action needs its own row here, or callback only logs it as unhandled. The search stops at
// the first match, so a second row with the same name would never run.
constexpr Route kRoutes[] = {
    {CallBackType::ad_play, &TQSdkCallback::ad_play},
    {CallBackType::ad_over, &TQSdkCallback::ad_over},
    {CallBackType::ad_error, &TQSdkCallback::ad_error},
    {CallBackType::ad_cd, &TQSdkCallback::ad_cd},
    {CallBackType::beans_add_sync, &TQSdkCallback::beans_add_sync},
    {CallBackType::redpacket_got, &TQSdkCallback::redpacket_got},
    {CallBackType::withdraw, &TQSdkCallback::withdraw},
    {CallBackType::withdraw_record, &TQSdkCallback::withdraw_record},
    {CallBackType::wxbind, &TQSdkCallback::wxbind},
    {CallBackType::toast, &TQSdkCallback::toast},
    {CallBackType::withdraw_redot, &TQSdkCallback::withdraw_redot},
    {CallBackType::open_withdraw_page, &TQSdkCallback::open_withdraw_page},
};

void Dropped(const std::string& why) {
    platform::Log::Error("TQSdkCallback: message dropped: " + why);
}

// The action's data as its record; nothing (after one log line) when it does not fit, so
// a damaged message can never half-apply.
template <class R>
std::optional<R> ReadData(const char* action, const std::string& jsonData) {
    R record;
    platform::JsonResult read = platform::Json::Read(jsonData, record);
    if (!read.ok) {
        Dropped(std::string(action) + " data does not fit its record: " + read.error);
        return std::nullopt;
    }
    return record;
}

// The service's texts are for the player: the hint line shows them. The debug log keeps
// what the player was told.
void ShowHint(const std::string& msg) {
    platform::Log::Debug("hint: " + msg);
    HintManager::AddHint(msg);
}

// May return null, after logging which action was lost, so callers test the result before using
// it.
GameADManager* AdFacade(const char* action) {
    GameADManager* facade = GameADManager::instance();
    if (!facade) Dropped(std::string(action) + ": no ad facade (no \"Bootrap\" object)");
    return facade;
}

}  // namespace

// Keeps the receiver alive across scene loads, so a message that comes after a scene change still
// finds it.
void TQSdkCallback::OnStart() {
    platform::GameObject::DontDestroyOnLoad(&gameObject());
}

// True means only that the method name was ours: a payload that callback drops still counts as
// handled.
bool TQSdkCallback::OnMessage(std::string_view method, const std::string& payload) {
    if (method != kMethodName) return false;
    callback(payload);
    return true;
}

void TQSdkCallback::callback(const std::string& jsonCallbackData) {
    // Logged before any check, so a damaged message can still be read in the debug log.
    platform::Log::Debug(jsonCallbackData);
    if (jsonCallbackData.empty()) {
        platform::Log::Error("返回值为空");
        return;
    }
    // Valid JSON is not enough: a bare array or number parses, but has no members to look up.
    std::optional<nlohmann::json> envelope = platform::Json::Parse(jsonCallbackData);
    if (!envelope || !envelope->is_object()) {
        Dropped("the envelope is not a JSON object");
        return;
    }
    auto action = envelope->find("action");
    if (action == envelope->end() || !action->is_string()) {
        Dropped("the envelope has no text member \"action\"");
        return;
    }
    auto data = envelope->find("jsonData");
    if (data == envelope->end() || !data->is_object()) {
        Dropped("the envelope has no object member \"jsonData\"");
        return;
    }
    // get_ref throws when the value is not a string, so it relies on the is_string check above.
    // The reference points into envelope, which stays alive until the handler has returned.
    const std::string& name = action->get_ref<const std::string&>();
    // Handlers take text and each parses it into its own record type, so the checked object is
    // written out again here.
    const std::string dataText = platform::Json::Dump(*data);
    for (const Route& route : kRoutes) {
        if (name == route.action) {
            (this->*route.handler)(dataText);
            return;
        }
    }
    platform::Log::Error("没有处理的数据 = " + name);
}

// Leaves a trace in the log and changes nothing in the game.
void TQSdkCallback::ad_play(const std::string& jsonData) {
    platform::Log::Debug("返回值：ad_play" + jsonData);
}

void TQSdkCallback::ad_over(const std::string& jsonData) {
    platform::Log::Debug("返回值：ad_over" + jsonData);
    if (jsonData.empty()) return;
    std::optional<AdConfig> config = ReadData<AdConfig>(CallBackType::ad_over, jsonData);
    if (!config) return;
    if (GameADManager* facade = AdFacade(CallBackType::ad_over)) facade->ShowAwardVideoCallBack(*config);
}

// Reads the same record type as ad_over; the action alone decides whether the facade hears of
// success or failure.
void TQSdkCallback::ad_error(const std::string& jsonData) {
    platform::Log::Debug("返回值：ad_error" + jsonData);
    if (jsonData.empty()) return;
    std::optional<AdConfig> config = ReadData<AdConfig>(CallBackType::ad_error, jsonData);
    if (!config) return;
    if (GameADManager* facade = AdFacade(CallBackType::ad_error)) facade->ShowAwardVideoFailCallBack(*config);
}

void TQSdkCallback::ad_cd(const std::string& jsonData) {
    platform::Log::Debug("返回值：ad_cd" + jsonData);
    if (jsonData.empty()) return;
    std::optional<AdConfig> config = ReadData<AdConfig>(CallBackType::ad_cd, jsonData);
    if (!config) return;
    // A video refused for its cool-down fails like any other.
    if (GameADManager* facade = AdFacade(CallBackType::ad_cd)) facade->ShowAwardVideoFailCallBack(*config);
}

void TQSdkCallback::beans_add_sync(const std::string& jsonData) {
    if (jsonData.empty()) return;
    std::optional<BeansAddData> beans = ReadData<BeansAddData>(CallBackType::beans_add_sync, jsonData);
    if (!beans) return;
    // The HUD shows the service's balance as it is, but a balance is never below zero.
    if (beans->userAmount < 0) {
        platform::Log::Error("TQSdkCallback: message dropped: beans_add_sync gives a balance of " +
                             std::to_string(beans->userAmount) + " beans; the HUD keeps " +
                             std::to_string(PlayerData::Instance().Beans()));
        return;
    }
    PlayerData::Instance().UpdateBeansNum(*beans);
}

void TQSdkCallback::redpacket_got(const std::string& jsonData) {
    if (jsonData.empty()) return;
    std::optional<RedpacketGotData> got = ReadData<RedpacketGotData>(CallBackType::redpacket_got, jsonData);
    if (!got) return;
    ShowHint(got->msg);
    // Listeners get only the config id; the message text has already gone to the hint line.
    OnRedPacketGot.Raise(got->configId);
}

void TQSdkCallback::withdraw(const std::string& jsonData) {
    platform::Log::Debug("返回值：withdraw");
    if (jsonData.empty()) return;
    std::optional<WithdrawCallBackData> answer =
        ReadData<WithdrawCallBackData>(CallBackType::withdraw, jsonData);
    if (!answer) return;
    // Code 0 is success and any other value a failure. The code picks only the analytics event:
    // the hint and OnWithdrawCallBack follow either way, so listeners have to check the code
    // themselves.
    if (answer->code != 0)
        GameAnalyticMgr::cashPopInBtnFailCli();
    else
        GameAnalyticMgr::cashPopInBtnSucCli();
    ShowHint(answer->msg);
    OnWithdrawCallBack.Raise(*answer);
}

void TQSdkCallback::withdraw_record(const std::string& jsonData) {
    platform::Log::Debug("返回值：withdraw_record");
    if (jsonData.empty()) return;
    std::optional<WithdrawRecordResponse> response =
        ReadData<WithdrawRecordResponse>(CallBackType::withdraw_record, jsonData);
    if (!response) return;
    // On failure the player sees the service's text and the record panel is not touched; on
    // success the records go to the panel and no hint is shown.
    if (response->code != 0) {
        ShowHint(response->msg);
        return;
    }
    RedpacketWithdrawalRecordUI::UpdateWithdrawRecordData(*response);
}

void TQSdkCallback::wxbind(const std::string& jsonData) {
    platform::Log::Debug("返回值：wxbind");
    if (jsonData.empty()) return;
    std::optional<WxbindData> answer = ReadData<WxbindData>(CallBackType::wxbind, jsonData);
    if (!answer) return;
    ShowHint(answer->msg);
    // Unlike withdraw, a refusal ends here after its hint, so OnWxbindCallBack is raised only for
    // code 0 and listeners can take it as a completed binding.
    if (answer->code != 0) return;
    GameAnalyticMgr::WX_BIND();
    OnWxbindCallBack.Raise(*answer);
}

void TQSdkCallback::toast(const std::string& jsonData) {
    if (jsonData.empty()) return;
    std::optional<ToastData> toast = ReadData<ToastData>(CallBackType::toast, jsonData);
    if (!toast) return;
    ShowHint(toast->msg);
    // The text is already on the hint line by now, so a listener that showed it as well would
    // repeat it.
    OnToast.Raise(toast->msg);
}

// The message itself is the signal: its data is ignored, and the red dot's state is only ever set
// here, never cleared.
void TQSdkCallback::withdraw_redot(const std::string&) {
    platform::Log::Debug("返回值：withdraw_redot");
    PlayerData::Instance().UpdateRedpackedPointState(true);
}

void TQSdkCallback::open_withdraw_page(const std::string& jsonData) {
    // The data only has to be present; nothing in it is read, and the panel to open is fixed
    // below.
    if (jsonData.empty()) return;
    UIManager* panels = UIManager::Instance();
    if (!panels) {
        Dropped("open_withdraw_page: no panel manager (no \"Bootrap\" object)");
        return;
    }
    panels->Open("RedpacketWithdrawalUI");
}
