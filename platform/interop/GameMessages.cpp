/*
 * Passes messages between threads through one first-in, first-out queue, with every access under
 * its mutex.
 */
#include "platform/interop/GameMessages.h"

#include <deque>
#include <mutex>
#include <utility>

namespace platform::interop {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<Message> messages;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void SendMessageToGame(std::string receiverObject, std::string method, std::string payload) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.messages.push_back({std::move(receiverObject), std::move(method), std::move(payload)});
}

bool PopMessage(Message& out) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    if (q.messages.empty()) return false;
    out = std::move(q.messages.front());
    q.messages.pop_front();
    return true;
}

// A snapshot: another thread may send right after the lock is released, so use the result of
// PopMessage to tell whether a message was there.
size_t PendingMessageCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.messages.size();
}

void ClearMessages() {
    Queue& q = TheQueue();
    // Declared before the lock, so it is destroyed after the unlock and senders do not wait while
    // the strings are freed.
    std::deque<Message> dropped;
    std::lock_guard lock(q.mutex);
    dropped.swap(q.messages);
}

}  // namespace platform::interop
