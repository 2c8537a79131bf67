// The stand-in's state file, whatever its bytes: the stand-in starts, its balance is
// never below zero, a star paid once is not paid again, and what it writes is there when
// it starts the next time.
#include "FuzzSupport.h"
#include "platform/interop/GameMessages.h"
#include "platform/interop/JavaClass.h"
#include "service/JavaNames.h"
#include "service/StandIn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto folder = fuzz::FreshFolder();
    fuzz::WriteFile(folder / service::StandIn::kStateFile, fuzz::Text(data, size));
    service::StandInOptions options;
    options.remoteSettingsPollSeconds = 0;
    platform::LogCapture log;
    service::StandIn::Install(folder.string(), FUZZ_SHIPPED_RULES, options);
    // A file SQLite reads but may not write (one of a later format) is kept as it is, and
    // the state lives in memory for the run: nothing then outlasts it.
    const bool inMemory = log.Contains("kept in memory");
    platform::interop::JavaClass busi = platform::interop::JavaClass::Find(service::names::kTQBusiSdk);
    FUZZ_CHECK(busi.CallStaticInt("getBeansAmount", {}, -1) >= 0);
    busi.CallStatic("getLevelStarReward", {7, 2});
    FUZZ_CHECK(busi.CallStaticInt("getLevelStarReward", {7, 2}, -1) == 0);
    const std::string config = busi.CallStaticString("getRedPacketRewardConfig", {3}, "null");
    if (config != "null") {
        const auto offer = nlohmann::json::parse(config, nullptr, false);
        if (offer.is_object() && offer.contains("configId") && offer.at("configId").is_string())
            busi.CallStatic("getRedPacketReward", {offer.at("configId").get<std::string>(), false});
    }
    const int32_t beans = busi.CallStaticInt("getBeansAmount", {}, -1);
    FUZZ_CHECK(beans >= 0);
    service::StandIn::Uninstall();

    service::StandIn::Install(folder.string(), FUZZ_SHIPPED_RULES, options);
    busi = platform::interop::JavaClass::Find(service::names::kTQBusiSdk);
    if (!inMemory) {
        FUZZ_CHECK(busi.CallStaticInt("getBeansAmount", {}, -1) == beans);
        FUZZ_CHECK(busi.CallStaticInt("getLevelStarReward", {7, 2}, -1) == 0);
    }
    service::StandIn::Uninstall();
    platform::interop::ClearMessages();
    return 0;
}
