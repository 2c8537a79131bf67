/*
 * Takes messages off the interop queue and offers each to the components of the object it names.
 * The first active MessageTarget whose OnMessage returns true takes it; a message nobody takes
 * costs an error line and is dropped.
 */
#include "platform/app/MessageDelivery.h"

#include "platform/core/GameObject.h"
#include "platform/core/MessageTarget.h"
#include "platform/foundation/Log.h"
#include "platform/interop/GameMessages.h"

namespace platform {

int DeliverPendingMessages() {
    // Counted up front: a handler that sends a new message every time would otherwise keep this
    // loop running forever.
    size_t waiting = interop::PendingMessageCount();
    int delivered = 0;
    interop::Message message;
    for (size_t i = 0; i < waiting && interop::PopMessage(message); ++i) {
        GameObject* receiver = GameObject::Find(message.receiver);
        bool taken = false;
        if (receiver) {
            for (const auto& c : receiver->Components()) {
                auto* target = dynamic_cast<MessageTarget*>(c.get());
                if (target && c->IsActiveAndEnabled() && target->OnMessage(message.method, message.payload)) {
                    taken = true;
                    break;
                }
            }
        }
        if (!taken) {
            Log::Error("message for " + message.receiver + "." + message.method + " has no receiver");
            continue;
        }
        ++delivered;
    }
    return delivered;
}

}  // namespace platform
