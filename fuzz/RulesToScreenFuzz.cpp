// The stand-in's rules file followed through to the withdrawal screen: the rules make the
// options the stand-in answers getNewWithdrawConfig with, and the game's bridge reads that
// answer into the record the screen lists. Whatever the rules: the record is there
// whenever the answer lists an option, it holds every option of type 1 or 2 the answer
// lists (same id, type and cost), and the screen's balance is the stand-in's.
#include "FuzzSupport.h"
#include "StandInRules.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/interop/GameMessages.h"
#include "platform/interop/JavaClass.h"
#include "reward/bridge/RedpacketSDKManager.h"
#include "service/JavaNames.h"
#include "service/StandIn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::InstallStandInWithRules(fuzz::Text(data, size));

    const auto answer = nlohmann::json::parse(platform::interop::JavaClass::Find(service::names::kTQBusiSdk)
                                                  .CallStaticString("getNewWithdrawConfig", {}, ""),
                                              nullptr, false);
    FUZZ_CHECK(answer.is_object() && answer.contains("withdrawConfigs") &&
               answer["withdrawConfigs"].is_array());
    {
        platform::Engine engine;
        platform::GameObject::Create("Bootrap");
        RedpacketSDKManager* bridge = RedpacketSDKManager::Instance();
        FUZZ_CHECK(bridge != nullptr);
        bridge->Initialize();
        const std::optional<WithdrawConfigResponse> record = bridge->getNewWithdrawConfig();
        FUZZ_CHECK(record.has_value());
        for (const auto& option : answer["withdrawConfigs"]) {
            const int type = option.at("type").get<int>();
            if (type != 1 && type != 2) continue;
            const int id = option.at("id").get<int>();
            bool listed = false;
            for (const WithdrawData& shown : record->withdrawConfigs) {
                if (shown.id != id) continue;
                listed = true;
                FUZZ_CHECK(shown.type == type);
                FUZZ_CHECK(int64_t{shown.redBeans} == option.at("redBeans").get<int64_t>());
                FUZZ_CHECK(shown.balance > 0);
            }
            FUZZ_CHECK(listed);
        }
        FUZZ_CHECK(bridge->getBeansAmount() >= 0);
        FUZZ_CHECK(bridge->getBeansAmount() == platform::interop::JavaClass::Find(service::names::kTQBusiSdk)
                                                   .CallStaticInt("getBeansAmount", {}, -1));
    }
    service::StandIn::Uninstall();
    platform::interop::ClearMessages();
    return 0;
}
