#pragma once
// The engine's own Java player class on the phone, whose static field "currentActivity"
// the reward bridge reads once at boot. On the desktop there is no activity: registered,
// the class answers that field with nothing (a Java object cannot cross the seam anyway),
// so boot reads it without an error line.
namespace service {

inline constexpr const char* kGamePlayerClass = "com.volley.engine.GamePlayer";

void RegisterGamePlayerClass();
void UnregisterGamePlayerClass();

}  // namespace service
