/*
 * Forwards the game's calls to static methods of three Java classes and turns their answers into
 * C++ values. Initialize has to run first, since it fills the class handles the operations call
 * through. Plain answers fall back to a default given at each call. The two configuration answers
 * arrive as JSON text: AnswerText extracts it, then it is parsed into a record, or into
 * std::nullopt when there is nothing usable.
 */
#include "reward/bridge/RedpacketSDKManager.h"

#include <variant>

#include "platform/core/GameObject.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

using platform::interop::JavaClass;
using platform::interop::Value;

namespace {

constexpr const char* kBootrapName = "Bootrap";

// A configuration answer of the service as a record. Absent, empty and "null" mean "none
// available now" and are ordinary; a text that does not fit the record is the service's
// fault and gets a log line, never a half-filled record.
template <class R>
std::optional<R> RecordFromAnswer(const char* method, const std::string& text) {
    // The match is exact: a "null" with spaces around it goes on to the JSON reader.
    if (text.empty() || text == "null") return std::nullopt;
    R record;
    platform::JsonResult read = platform::Json::Read(text, record);
    if (!read.ok) {
        platform::Log::Error(std::string("RedpacketSDKManager: ") + method +
                             " answered a text that is not its record (" + read.error +
                             "); taken as no record");
        return std::nullopt;
    }
    return record;
}

// The options of a list one by one: an option that does not fit its record (an amount of
// beans beyond the game's field, a member of the wrong type) is left out with a log line,
// and the others are kept. A list that is not a list is the whole answer's fault.
template <class R>
bool ReadEach(const char* method, const nlohmann::json& tree, const char* member, std::vector<R>& out) {
    const auto list = tree.find(member);
    // A missing or null list counts as an empty one: out stays as it was and the answer remains
    // valid.
    if (list == tree.end() || list->is_null()) return true;
    if (!list->is_array()) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        // A fresh record per element, so nothing read from one option lingers in the next.
        R record;
        platform::JsonResult read = platform::Json::ReadTree((*list)[i], record);
        // Leaving an option out closes the gap: if the second of three fails, out holds the first
        // and third at indexes 0 and 1, while the log names [1], the position in the service's
        // list.
        if (read.ok)
            out.push_back(record);
        else
            platform::Log::Error(std::string("RedpacketSDKManager: ") + method + ": " + member + "[" +
                                 std::to_string(i) + "] left out (" + read.error + ")");
    }
    return true;
}

// The text of a call that answers a Java String. Nothing (a null String) is ordinary and
// reads as the empty text; any other type is logged.
std::string AnswerText(const char* method, const Value& answer) {
    if (const std::string* text = std::get_if<std::string>(&answer)) return *text;
    // A null String is held as monostate and passes silently. Either way the caller gets the empty
    // text, which both configuration calls take as no record.
    if (!std::holds_alternative<std::monostate>(answer)) {
        platform::Log::Error(std::string("RedpacketSDKManager: ") + method + " answered " +
                             std::string(platform::interop::TypeName(answer)) +
                             " where a JSON text was expected");
    }
    return {};
}

}  // namespace

RedpacketSDKManager* RedpacketSDKManager::Instance() {
    if (m_Instance) return m_Instance.Get();
    platform::GameObject* bootrap = platform::GameObject::Find(kBootrapName);
    // With the object missing or inactive nothing is recorded, so this call answers nullptr and
    // the next one searches again. A component added here still needs Initialize.
    if (bootrap && bootrap->ActiveInHierarchy()) m_Instance = bootrap->AddComponent<RedpacketSDKManager>();
    return m_Instance.Get();
}

void RedpacketSDKManager::OnCreate() {
    // The first bridge recorded stays; a later component does not replace it while the reference
    // holds.
    if (!m_Instance) m_Instance = this;
}

void RedpacketSDKManager::Initialize() {
    IniAnroid();
}

void RedpacketSDKManager::IniAnroid() {
    if (initialized_) return;
    // Set before the lookups, so a class that was not found is not looked up again by a later
    // Initialize.
    initialized_ = true;
    currentActivity = JavaClass::Find(kPlayerClass).GetStaticField("currentActivity");
    joTQSdk = JavaClass::Find(kTQSdkClass);
    joStorage = JavaClass::Find(kStorageClass);
    joTQAdSdk = JavaClass::Find(kTQAdSdkClass);
    joTQBusiSdk = JavaClass::Find(kTQBusiSdkClass);
}

// ---- TQSdk ----

std::string RedpacketSDKManager::bindUserInfo(const std::string& userId) {
    return joTQSdk.CallStaticString("bindUserInfo", {Value(userId)}, "");
}

void RedpacketSDKManager::onEvent(const std::string& eventId) {
    joTQSdk.CallStatic("onEvent", {Value(eventId)});
}

// Sends the same Java method name as the form above; only the number of values in the list
// differs.
void RedpacketSDKManager::onEvent(const std::string& eventId, const std::string& jsonData) {
    joTQSdk.CallStatic("onEvent", {Value(eventId), Value(jsonData)});
}

void RedpacketSDKManager::startLocalPage(const std::string& pageName) {
    joTQSdk.CallStatic("startLocalPage", {Value(pageName)});
}

void RedpacketSDKManager::onGameLoadOver() {
    joTQSdk.CallStatic("onGameLoadOver");
}

// ---- TQAdSdk ----

void RedpacketSDKManager::showAd(const std::string& adConfig) {
    joTQAdSdk.CallStatic("showAd", {Value(adConfig)});
}

void RedpacketSDKManager::onGameWindowShow(int32_t source, int32_t mode) {
    joTQAdSdk.CallStatic("onGameWindowShow", {Value(source), Value(mode)});
}

void RedpacketSDKManager::onGameWindowClose(int32_t source, int32_t mode) {
    joTQAdSdk.CallStatic("onGameWindowClose", {Value(source), Value(mode)});
}

// No mode is filled in: a single value goes out, which is a different call from passing mode 0.
void RedpacketSDKManager::onGameWindowClose(int32_t source) {
    joTQAdSdk.CallStatic("onGameWindowClose", {Value(source)});
}

// ---- TQBusiSdk ----

int32_t RedpacketSDKManager::getBeansAmount() {
    // A 0 can be a real balance or the default, and the caller cannot tell which.
    return joTQBusiSdk.CallStaticInt("getBeansAmount", {}, 0);
}

bool RedpacketSDKManager::isWithdrawRedotShow() {
    return joTQBusiSdk.CallStaticBool("isWithdrawRedotShow", {}, false);
}

std::optional<RedPacketReward> RedpacketSDKManager::getRedPacketRewardConfig(int32_t sourceId) {
    // The untyped call keeps whatever came back, so AnswerText can log the type of an answer that
    // is not text.
    Value answer = joTQBusiSdk.CallStatic("getRedPacketRewardConfig", {Value(sourceId)});
    return RecordFromAnswer<RedPacketReward>("getRedPacketRewardConfig",
                                             AnswerText("getRedPacketRewardConfig", answer));
}

void RedpacketSDKManager::getRedPacketReward(const std::string& configId, bool playvideo) {
    joTQBusiSdk.CallStatic("getRedPacketReward", {Value(configId), Value(playvideo)});
}

void RedpacketSDKManager::onRedPacketOpen(const std::string& configId) {
    joTQBusiSdk.CallStatic("onRedPacketOpen", {Value(configId)});
}

void RedpacketSDKManager::onRedPacketClosed(const std::string& configId) {
    joTQBusiSdk.CallStatic("onRedPacketClosed", {Value(configId)});
}

int32_t RedpacketSDKManager::getBallHitReward() {
    return joTQBusiSdk.CallStaticInt("getBallHitReward", {}, 0);
}

int64_t RedpacketSDKManager::getRedBallRewardCD() {
    return joTQBusiSdk.CallStaticLong("getRedBallRewardCD", {}, 0);
}

float RedpacketSDKManager::getAirFloatRewardCD() {
    // A float holds whole numbers exactly only up to 16777216; an answer of 16777217 would come
    // out as 16777216.
    return static_cast<float>(joTQBusiSdk.CallStaticLong("getAirFloatRewardCD", {}, 0));
}

float RedpacketSDKManager::getAirdropRewardCD() {
    return static_cast<float>(joTQBusiSdk.CallStaticLong("getAirdropRewardCD", {}, 0));
}

// For example, 4294967301 (2^32 + 5) comes out as 5, and 2147483648 as -2147483648.
int32_t RedpacketSDKManager::getCDRewardCD() {
    // Conversion to a narrower integer keeps the low 32 bits (modular since C++20).
    return static_cast<int32_t>(joTQBusiSdk.CallStaticLong("getCDRewardCD", {}, 0));
}

bool RedpacketSDKManager::isBonusShow() {
    return joTQBusiSdk.CallStaticBool("isBonusShow", {}, false);
}

std::string RedpacketSDKManager::getBonusAmount() {
    return joTQBusiSdk.CallStaticString("getBonusAmount", {}, "");
}

bool RedpacketSDKManager::IsTaskOpen() {
    // The Java name starts in lower case, unlike the C++ one, here and in the next three methods;
    // the string is what the call goes by.
    return joTQBusiSdk.CallStaticBool("isTaskOpen", {}, false);
}

bool RedpacketSDKManager::IsRankingOpen() {
    return joTQBusiSdk.CallStaticBool("isRankingOpen", {}, false);
}

void RedpacketSDKManager::OpenTaskRedPackage() {
    joTQBusiSdk.CallStatic("openTaskRedPackage");
}

void RedpacketSDKManager::OpenRanking() {
    joTQBusiSdk.CallStatic("openRanking");
}

void RedpacketSDKManager::reportLevel(int32_t level) {
    joTQBusiSdk.CallStatic("reportLevel", {Value(level)});
}

bool RedpacketSDKManager::hasRedBox(int32_t level) {
    return joTQBusiSdk.CallStaticBool("hasRedBox", {Value(level)}, false);
}

int32_t RedpacketSDKManager::getLevelStarReward(int32_t level, int32_t star) {
    // Both values are integers passed by position, so swapping level and star would not be caught
    // by their types.
    return joTQBusiSdk.CallStaticInt("getLevelStarReward", {Value(level), Value(star)}, 0);
}

int32_t RedpacketSDKManager::getLevelCheatCount() {
    return joTQBusiSdk.CallStaticInt("getLevelCheatCount", {}, 0);
}

void RedpacketSDKManager::onLevelCheatUsed() {
    joTQBusiSdk.CallStatic("onLevelCheatUsed");
}

void RedpacketSDKManager::withdraw(int32_t id) {
    joTQBusiSdk.CallStatic("withdraw", {Value(id)});
}

void RedpacketSDKManager::diamondExchange(int32_t id) {
    joTQBusiSdk.CallStatic("diamondExchange", {Value(id)});
}

void RedpacketSDKManager::getWithdrawRecord(int32_t maxId) {
    joTQBusiSdk.CallStatic("getWithdrawRecord", {Value(maxId)});
}

bool RedpacketSDKManager::isWXBind() {
    return joTQBusiSdk.CallStaticBool("isWXBind", {}, false);
}

void RedpacketSDKManager::wxBind() {
    // Returns without an outcome; a binding is reported later through the "wxbind" message.
    joTQBusiSdk.CallStatic("wxBind");
}

// Reads the two lists separately instead of using RecordFromAnswer, so that one bad option costs
// only itself and not the whole configuration.
std::optional<WithdrawConfigResponse> RedpacketSDKManager::getNewWithdrawConfig() {
    constexpr const char* kMethod = "getNewWithdrawConfig";
    const std::string text = AnswerText(kMethod, joTQBusiSdk.CallStatic(kMethod));
    if (text.empty() || text == "null") return std::nullopt;
    std::optional<nlohmann::json> tree = platform::Json::Parse(text);
    WithdrawConfigResponse config;
    // The order matters: the tree must exist before it is dereferenced and be an object before
    // members are looked up. If diamondConfigs is 5, the withdrawal options already read are
    // dropped with the local config.
    if (!tree || !tree->is_object() || !ReadEach(kMethod, *tree, "withdrawConfigs", config.withdrawConfigs) ||
        !ReadEach(kMethod, *tree, "diamondConfigs", config.diamondConfigs)) {
        platform::Log::Error(std::string("RedpacketSDKManager: ") + kMethod +
                             " answered a text that is not its record; taken as no record");
        return std::nullopt;
    }
    // Both lists may be empty here: the answer {} gives a record with no options, not
    // std::nullopt.
    return config;
}
