#pragma once
// Data of "redpacket_got": an offer was paid.
#include <string>

struct RedpacketGotData {
    int code = 0;  // not read: a payment is confirmed whatever its code
    std::string msg;
    std::string configId;

    template <class V>
    void Fields(V& v) {
        v("code", code);
        v("msg", msg);
        v("configId", configId);
    }
};
