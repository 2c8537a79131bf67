// A message of the reward service, as its envelope reaches the game's receiver. Every
// record the receiver hands on comes from a message that could be read; the balance
// the game shows is the one a beans_add_sync carried, or stays as it was.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/interop/GameMessages.h"
#include "reward/TQSdkCallback.h"
#include "shell/services/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static platform::Engine* engine = new platform::Engine();
    static TQSdkCallback* receiver =
        platform::GameObject::Create(TQSdkCallback::kObjectName)->AddComponent<TQSdkCallback>();
    (void)engine;
    const std::string text = fuzz::Text(data, size);
    const int32_t before = PlayerData::Instance().Beans();
    receiver->callback(text);
    const int32_t after = PlayerData::Instance().Beans();
    // Only a balance message moves the balance shown, to the amount it carries (a missing
    // one reads as the record's default, 0).
    if (after != before) {
        const auto envelope = nlohmann::json::parse(text, nullptr, false);
        FUZZ_CHECK(envelope.is_object() && envelope.value("action", "") == "beans_add_sync");
        const auto data = envelope.find("jsonData");
        FUZZ_CHECK(data != envelope.end() && data->is_object());
        FUZZ_CHECK(data->value("userAmount", 0) == after);
    }
    platform::interop::ClearMessages();
    return 0;
}
