#include "service/ServiceClasses.h"

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/interop/NativeClass.h"
#include "service/JavaNames.h"

namespace service {
namespace {

using platform::interop::NativeMethodTable;
using platform::interop::RegisterNativeClass;
using platform::interop::TypeName;
using platform::interop::Value;

template <class T>
std::string_view JavaType() {
    // Asks TypeName about a default value of T, so the expected types in an error line are spelled
    // the same way as the actual ones.
    return TypeName(Value(T{}));
}

template <class... T>
std::string Signature() {
    std::string text;
    ((text += (text.empty() ? "" : ", ") + std::string(JavaType<T>())), ...);
    return "(" + text + ")";
}

std::string Signature(const std::vector<Value>& args) {
    std::string text;
    for (const Value& arg : args) text += (text.empty() ? "" : ", ") + std::string(TypeName(arg));
    return "(" + text + ")";
}

// Fills the tuple only when the count and each type match exactly; std::get_if converts nothing.
// After false the tuple may be partly filled and must not be used.
template <class... T, size_t... I>
bool Unpack(const std::vector<Value>& args, std::tuple<T...>& out, std::index_sequence<I...>) {
    // Has to come first: the fold below reads args[I] without a bounds check.
    if (args.size() != sizeof...(T)) return false;
    // For a method without arguments the fold is empty and yields true, which leaves this lambda
    // unused.
    [[maybe_unused]] auto take = [](const Value& arg, auto& slot) {
        using S = std::decay_t<decltype(slot)>;
        const S* value = std::get_if<S>(&arg);
        if (value) slot = *value;
        return value != nullptr;
    };
    return (take(args[I], std::get<I>(out)) && ...);
}

// Where a call goes in the events log and in log lines.
struct Where {
    // Kept as a pointer, not copied, so the text must outlive the registered methods; the callers
    // here pass string literals.
    const char* shortName;
    EventsLog* events;
};

void Refuse(Where where, const char* name, const std::vector<Value>& args, const std::string& expected) {
    platform::Log::Error(std::string("service stand-in: ") + where.shortName + "." + name + " takes " +
                         expected + ", not " + Signature(args) + "; call ignored");
}

template <bool Record, class... T, class F>
Value Invoke(Where where, const char* name, const std::vector<Value>& args, const F& body) {
    std::tuple<T...> values;
    if (!Unpack(args, values, std::index_sequence_for<T...>{})) {
        Refuse(where, name, args, Signature<T...>());
        return {};
    }
    if (Record) where.events->Record(where.shortName, name, ArgsToJson(args));
    if constexpr (std::is_void_v<std::invoke_result_t<const F&, T...>>) {
        std::apply(body, values);
        return {};
    } else {
        return Value(std::apply(body, values));
    }
}

// One Java class and its methods, registered under its Java name by Register.
class JavaClassBuilder {
public:
    JavaClassBuilder(const char* javaName, const char* shortName, EventsLog& events)
        : javaName_(javaName), where_{shortName, &events}, table_(std::make_shared<NativeMethodTable>()) {}

    // A method of the Java signature (T...). Every call of it goes to the events log, so a
    // test reads there whatever the game asked the service.
    template <class... T, class F>
    void Recorded(const char* name, F body) {
        Add<true, T...>(name, std::move(body));
    }

    // Two overloads of one name, told apart by their number of arguments, as Java does.
    template <class... A, class... B, class FA, class FB>
    void RecordedOverloads(const char* name, std::tuple<A...>*, FA first, std::tuple<B...>*, FB second) {
        // The count picks the overload and the types are checked afterwards: with (String) and
        // (String, String), two arguments go to the second and are refused there if either is not
        // a string. The two counts must differ, or `first` would take both kinds of call.
        table_->Add(name,
                    [where = where_, name, first = std::move(first),
                     second = std::move(second)](const std::vector<Value>& args) -> Value {
                        if (args.size() == sizeof...(A)) return Invoke<true, A...>(where, name, args, first);
                        if (args.size() == sizeof...(B)) return Invoke<true, B...>(where, name, args, second);
                        Refuse(where, name, args, Signature<A...>() + " or " + Signature<B...>());
                        return {};
                    });
    }

    void Register() { RegisterNativeClass(javaName_, table_); }

private:
    template <bool Record, class... T, class F>
    void Add(const char* name, F body) {
        // Captures copies of where_ and name instead of `this`, because the builder is gone by the
        // time the game calls.
        table_->Add(name,
                    [where = where_, name, body = std::move(body)](const std::vector<Value>& args) -> Value {
                        return Invoke<Record, T...>(where, name, args, body);
                    });
    }

    const char* javaName_;
    Where where_;
    // Shared ownership lets the table outlive the builder, which is a local or a temporary in the
    // functions below.
    std::shared_ptr<NativeMethodTable> table_;
};

// A null pointer that carries only a type. It lets RecordedOverloads deduce two separate argument
// lists, which one explicit template list could not keep apart; it is not dereferenced.
template <class... T>
constexpr std::tuple<T...>* Args = nullptr;

void RegisterTQSdk(ServiceCore& core) {
    JavaClassBuilder c(names::kTQSdk, "TQSdk", core.ctx.events);
    c.Recorded<std::string>("bindUserInfo", [](const std::string& userId) {
        // Answers at once with success and the same id: "42" gives code 0, an empty msg and userId
        // "42", in that key order.
        return platform::Json::Dump(nlohmann::ordered_json{{"code", 0}, {"msg", ""}, {"userId", userId}});
    });
    // Both bodies are empty; the entry in the events log is the whole effect of the call.
    c.RecordedOverloads(
        "onEvent", Args<std::string>, [](const std::string&) {}, Args<std::string, std::string>,
        [](const std::string&, const std::string&) {});
    c.Recorded<std::string>("startLocalPage", [&core](const std::string& page) { core.pages.Start(page); });
    c.Recorded<>("onGameLoadOver", [] {});
    c.Register();
}

void RegisterTQAdSdk(ServiceCore& core) {
    JavaClassBuilder c(names::kTQAdSdk, "TQAdSdk", core.ctx.events);
    c.Recorded<std::string>("showAd", [&core](const std::string& adConfig) { core.videos.ShowAd(adConfig); });
    c.Recorded<int32_t, int32_t>("onGameWindowShow", [](int32_t, int32_t) {});
    c.RecordedOverloads(
        "onGameWindowClose", Args<int32_t, int32_t>, [](int32_t, int32_t) {}, Args<int32_t>, [](int32_t) {});
    c.Register();
}

void RegisterTQBusiSdk(ServiceCore& core) {
    // Reward source ids whose cool-downs the game's widgets ask for by name.
    constexpr int kAirdrop = 4, kLimitedTime = 5, kFloat = 6;

    JavaClassBuilder c(names::kTQBusiSdk, "TQBusiSdk", core.ctx.events);
    c.Recorded<>("getBeansAmount", [&core] { return core.wallet.BeansForGame(); });
    c.Recorded<>("isWithdrawRedotShow", [&core] { return core.wallet.RedDotShown(); });
    c.Recorded<int32_t>("getRedPacketRewardConfig",
                        [&core](int32_t source) { return core.offers.RewardConfig(source); });
    c.Recorded<std::string, bool>("getRedPacketReward", [&core](const std::string& configId, bool playVideo) {
        core.offers.Claim(configId, playVideo);
    });
    c.Recorded<std::string>("onRedPacketOpen", [](const std::string&) {});
    c.Recorded<std::string>("onRedPacketClosed", [](const std::string&) {});
    c.Recorded<>("getBallHitReward", [&core] { return core.level.BallHitReward(); });
    c.Recorded<>("getRedBallRewardCD", [&core] { return core.level.BallHitCooldown(); });
    c.Recorded<>("getAirFloatRewardCD", [&core] { return core.offers.CooldownSeconds(kFloat); });
    c.Recorded<>("getAirdropRewardCD", [&core] { return core.offers.CooldownSeconds(kAirdrop); });
    c.Recorded<>("getCDRewardCD", [&core] { return core.offers.CooldownSeconds(kLimitedTime); });
    c.Recorded<>("isBonusShow", [&core] { return core.ctx.rules.bonusShow; });
    c.Recorded<>("getBonusAmount", [&core] { return core.ctx.rules.bonusAmount; });
    c.Recorded<>("isTaskOpen", [&core] { return core.ctx.rules.taskOpen; });
    c.Recorded<>("isRankingOpen", [&core] { return core.ctx.rules.rankingOpen; });
    c.Recorded<>("openTaskRedPackage", [] {});
    c.Recorded<>("openRanking", [] {});
    c.Recorded<int32_t>("reportLevel", [](int32_t) {});
    c.Recorded<int32_t>("hasRedBox", [&core](int32_t level) { return core.level.HasRedBox(level); });
    c.Recorded<int32_t, int32_t>("getLevelStarReward", [&core](int32_t level, int32_t star) {
        return core.level.LevelStarReward(level, star);
    });
    c.Recorded<>("getLevelCheatCount", [&core] { return core.level.CheatCount(); });
    c.Recorded<>("onLevelCheatUsed", [&core] { core.level.CheatUsed(); });
    c.Recorded<int32_t>("withdraw", [&core](int32_t id) { core.withdrawals.Withdraw(id); });
    c.Recorded<int32_t>("diamondExchange", [](int32_t) {});
    c.Recorded<int32_t>("getWithdrawRecord", [&core](int32_t maxId) { core.withdrawals.SendRecords(maxId); });
    c.Recorded<>("isWXBind", [&core] { return core.withdrawals.IsBound(); });
    c.Recorded<>("wxBind", [&core] { core.withdrawals.Bind(); });
    c.Recorded<>("getNewWithdrawConfig", [&core] { return core.withdrawals.ConfigJson(); });
    c.Register();
}

}  // namespace

// Starts by dropping the five names, so a second call replaces the earlier registration. The core
// must stay at its address until UnregisterServiceClasses has run.
void RegisterServiceClasses(ServiceCore& core) {
    UnregisterServiceClasses();
    RegisterTQSdk(core);
    RegisterTQAdSdk(core);
    RegisterTQBusiSdk(core);
    // Found and kept by the game, never called: present, without methods.
    JavaClassBuilder(names::kStorage, "Storage", core.ctx.events).Register();
    JavaClassBuilder(names::kDailyBonusPage, "DailyBonusActivity", core.ctx.events).Register();
}

// Names the same five classes that RegisterServiceClasses adds. A class added there belongs in
// this list too, or its methods would go on pointing into a destroyed core.
void UnregisterServiceClasses() {
    for (const char* name :
         {names::kTQSdk, names::kTQAdSdk, names::kTQBusiSdk, names::kStorage, names::kDailyBonusPage}) {
        platform::interop::UnregisterNativeClass(name);
    }
}

}  // namespace service
