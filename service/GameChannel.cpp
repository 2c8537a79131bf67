/*
 * Wraps each answer in an envelope and hands it as text to the interop message call. A toast with
 * the text "Hi" goes out as {"action":"toast","jsonData":{"msg":"Hi"}}.
 */
#include "service/GameChannel.h"

#include <string>

#include "platform/foundation/Json.h"
#include "platform/interop/GameMessages.h"
#include "service/JavaNames.h"

namespace service {

void SendToGame(std::string_view action, const nlohmann::ordered_json& data) {
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    envelope["action"] = std::string(action);
    // Anything but an object, null included, is replaced by {}, so jsonData is an object in every
    // message.
    envelope["jsonData"] = data.is_object() ? data : nlohmann::ordered_json::object();
    platform::interop::SendMessageToGame(names::kReceiverObject, names::kReceiverMethod,
                                         platform::Json::Dump(envelope));
}

void SendToast(std::string_view msg) {
    SendToGame("toast", {{"msg", std::string(msg)}});
}

}  // namespace service
