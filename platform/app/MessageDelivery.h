#pragma once
// Hands the messages waiting at the interop seam to the objects they name.
namespace platform {

// Delivers every message that was waiting when called, oldest first, each to the
// MessageTarget behaviours of the active object with the receiver's name. Messages sent
// while delivering wait for the next call. Returns how many were delivered.
int DeliverPendingMessages();

}  // namespace platform
