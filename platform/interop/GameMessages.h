#pragma once
// Messages from the application's Java side to a named object of the game, e.g. a
// service answering later. Any thread may send; the main loop pops them and hands each
// to the named object's method between frames, one at a time, in the order sent.
#include <cstddef>
#include <string>

namespace platform::interop {

struct Message {
    std::string receiver;  // the scene object's name
    std::string method;    // the method of that object that takes the payload
    std::string payload;
};

// Thread-safe.
void SendMessageToGame(std::string receiverObject, std::string method, std::string payload);

// The oldest message not yet popped; false when there is none. Main thread.
bool PopMessage(Message& out);

size_t PendingMessageCount();
// Drops every pending message (tests, and a runner that shuts down).
void ClearMessages();

}  // namespace platform::interop
