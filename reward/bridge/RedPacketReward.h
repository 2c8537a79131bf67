#pragma once
// One reward offer of the service, as getRedPacketRewardConfig answers it.
#include <string>

struct RedPacketReward {
    std::string configId;  // the offer's identity: sent back when it is claimed, opened, closed
    int value = 0;         // the amount shown for offers claimed without a video (types 2, 3)
    int videovalue = 0;    // the amount shown for video-only offers (type 1)
    int sourceId = 0;      // a Const::RedpacketConst id, reported to analytics
    int type = 0;          // 1 video only, 2 without video only, 3 both
    int rid = 0;
    bool closeable = false;
    double doublevalue = 0;  // the video multiplier shown on the multi-video button

    template <class V>
    void Fields(V& v) {
        v("configId", configId);
        v("value", value);
        v("videovalue", videovalue);
        v("sourceId", sourceId);
        v("type", type);
        v("rid", rid);
        v("closeable", closeable);
        v("doublevalue", doublevalue);
    }
};
