#pragma once
// A rewarded-video request, and its echo in the service's ad messages. Written in this
// field order: the service reads the request as it stands.
#include <string>

struct AdConfig {
    std::string ad_id;      // the ad scene id; the answer is routed by it
    std::string ad_type;    // "reward_video" for every request the game makes
    std::string ad_source;  // the scene id again, or "otherAD"

    template <class V>
    void Fields(V& v) {
        v("ad_id", ad_id);
        v("ad_type", ad_type);
        v("ad_source", ad_source);
    }
};
