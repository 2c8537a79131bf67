#pragma once
// Answers to the game. Each one is an envelope {"action": ..., "jsonData": {...}} sent to
// the receiver object through the interop seam, so the game gets it between frames, on
// its main thread, one at a time.
#include <nlohmann/json.hpp>
#include <string_view>

namespace service {

// `data` must be an object; it is written in its own member order.
void SendToGame(std::string_view action, const nlohmann::ordered_json& data);
// A text for the player: the game shows it as a hint.
void SendToast(std::string_view msg);

}  // namespace service
