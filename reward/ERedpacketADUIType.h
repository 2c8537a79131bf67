#pragma once
// How an offer may be claimed: the `type` of a RedPacketReward. Any other value shows no
// claim buttons at all, only the close button.
#include <cstdint>

enum class ERedpacketADUIType : int32_t {
    Video = 1,    // with a video only: the video group, showing videovalue
    NoVideo = 2,  // without a video only: the plain group, showing value
    Both = 3,     // either: the group with both buttons, showing value
};
