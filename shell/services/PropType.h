#pragma once
// The player's props. Redpacket has no prop count of its own: its button always offers a video.
#include <cstdint>

enum class PropType : int32_t { Fire = 0, IncNum = 1, Bomb = 2, Redpacket = 3 };
