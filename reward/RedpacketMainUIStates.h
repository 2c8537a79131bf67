#pragma once
// The states of the reward HUD's timed widgets.
#include <cstdint>

// The air-drop and the limited-time button: up and claimable, or cooling down.
enum class EAirdropState : int32_t { Show = 0, CD = 1 };

// The bubbles: resting (every slot filled, or a bubble just came up), a bubble due, or
// cooling down towards the next one.
enum class ECDState : int32_t { None = 0, Show = 1, CD = 2 };
