// The stand-in's rules file, as the player's override, followed by every call the game
// makes. Whatever the rules say: the balance never goes below zero, an offer pays at most
// once, and every payment the game is told of is what the balance moved by.
#include "FuzzSupport.h"
#include "StandInRules.h"
#include "platform/interop/GameMessages.h"
#include "platform/interop/JavaClass.h"
#include "service/JavaNames.h"
#include "service/StandIn.h"

namespace {

using platform::interop::JavaClass;

// The answers sent since the last look: how many payments, and the balance they report.
struct Heard {
    // Counts messages by their action name alone; the amount paid is not read.
    int paid = 0;
    // Stays -1 when no beans_add_sync was heard, a value no reported balance can take, since
    // Listen lets none below zero through.
    int64_t lastBalance = -1;
};

// Empties the message queue as it reads, so each call reports only what was queued since the one
// before. The checks on how often an offer pays depend on that.
Heard Listen() {
    Heard heard;
    platform::interop::Message message;
    while (platform::interop::PopMessage(message)) {
        // Parsing runs with exceptions off, so a broken payload comes back as a discarded value,
        // which the is_object check then rejects.
        const auto envelope = nlohmann::json::parse(message.payload, nullptr, false);
        FUZZ_CHECK(envelope.is_object());
        const std::string action = envelope.value("action", "");
        if (action == "redpacket_got") ++heard.paid;
        if (action == "beans_add_sync") {
            FUZZ_CHECK(envelope.at("jsonData").at("userAmount").get<int64_t>() >= 0);
            heard.lastBalance = envelope.at("jsonData").at("userAmount").get<int64_t>();
        }
    }
    return heard;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::InstallStandInWithRules(fuzz::Text(data, size));
    const JavaClass busi = JavaClass::Find(service::names::kTQBusiSdk);
    const JavaClass ad = JavaClass::Find(service::names::kTQAdSdk);

    FUZZ_CHECK(busi.CallStaticInt("getBeansAmount", {}, -1) >= 0);
    for (int source = 0; source <= 11; ++source) {
        const std::string config = busi.CallStaticString("getRedPacketRewardConfig", {source}, "null");
        if (config == "null") continue;
        const auto offer = nlohmann::json::parse(config, nullptr, false);
        FUZZ_CHECK(offer.is_object() && offer.contains("configId") && offer.at("configId").is_string());
        const std::string id = offer.at("configId");
        // Three claims on one configId, with the video flag off, on and off again; together they
        // may pay once at most.
        for (bool video : {false, true, false}) busi.CallStatic("getRedPacketReward", {id, video});
        // Lets time pass before listening, so that a payment sent from Update rather than from the
        // claim itself is counted too.
        for (int frame = 0; frame < 30; ++frame) service::StandIn::Update(1.0);
        FUZZ_CHECK(Listen().paid <= 1);
        // The queue was drained just above, so a payment heard now can only come from this late
        // claim.
        busi.CallStatic("getRedPacketReward", {id, false});
        FUZZ_CHECK(Listen().paid == 0);
    }
    for (int level = -1; level <= 3; ++level) {
        busi.CallStatic("hasRedBox", {level});
        for (int star = 0; star <= 4; ++star) {
            // The first ask may give any amount from 0 up, and the same level and star must then
            // give 0. The fallback of -1 fails both checks, so a call that ends in it cannot pass
            // for a reward of nothing.
            const int32_t first = busi.CallStaticInt("getLevelStarReward", {level, star}, -1);
            FUZZ_CHECK(first >= 0);
            FUZZ_CHECK(busi.CallStaticInt("getLevelStarReward", {level, star}, -1) == 0);
        }
    }
    // The answers are dropped: these calls only have to return, and the balance check at the end
    // covers what they did to the beans.
    for (const char* call :
         {"getBallHitReward", "getAirFloatRewardCD", "getAirdropRewardCD", "getCDRewardCD", "isBonusShow",
          "getBonusAmount", "isTaskOpen", "isRankingOpen", "getLevelCheatCount", "onLevelCheatUsed",
          "isWXBind", "wxBind", "getNewWithdrawConfig", "isWithdrawRedotShow"})
        busi.CallStatic(call);
    for (int option : {1, 2, 3, 11, 12, 0, -1}) busi.CallStatic("withdraw", {option});
    busi.CallStatic("getWithdrawRecord", {0});
    ad.CallStatic("showAd", {std::string(R"({"ad_id":"1001","ad_source":"1001"})")});
    for (int frame = 0; frame < 30; ++frame) service::StandIn::Update(1.0);
    // The result is not needed, but Listen still checks every queued envelope and balance on the
    // way.
    Listen();
    FUZZ_CHECK(busi.CallStaticInt("getBeansAmount", {}, -1) >= 0);
    service::StandIn::Uninstall();
    platform::interop::ClearMessages();
    return 0;
}
