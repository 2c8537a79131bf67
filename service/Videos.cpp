/*
 * Runs at most one video as a small state machine held in playing_: Play fills it, Update counts
 * it down, and Finish empties it and reports the outcome through the stored callback. ShowAd is a
 * layer over Play that turns the start result and the later outcome into messages to the game. The
 * mode in the rules is read afresh at each step, so changing it also affects a video that is
 * already playing.
 */
#include "service/Videos.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "service/GameChannel.h"

namespace service {
namespace {

constexpr const char* kVideoCooldown = "video";

// The game's ad request, echoed back in every answer.
struct AdRequest {
    std::string ad_id;
    std::string ad_type;
    std::string ad_source;

    template <class V>
    void Fields(V& v) {
        v("ad_id", ad_id);
        v("ad_type", ad_type);
        v("ad_source", ad_source);
    }
};

nlohmann::ordered_json Echo(const AdRequest& request) {
    nlohmann::ordered_json data;
    data["ad_id"] = request.ad_id;
    data["ad_type"] = request.ad_type;
    data["ad_source"] = request.ad_source;
    return data;
}

}  // namespace

// Cooldown mode refuses even with no earlier video, while the Succeed and Fail modes ignore the
// stored start time. Only Normal measures the time left.
bool Videos::CoolingDown() const {
    if (ctx_.rules.videoMode == VideoMode::Cooldown) return true;
    if (ctx_.rules.videoMode != VideoMode::Normal) return false;
    return ctx_.CooldownLeft(kVideoCooldown, ctx_.rules.videoCooldownSeconds) > 0;
}

VideoStart Videos::Play(std::string adId, Done done) {
    // Tested before the cooldown, so a request during playback gets Busy in every mode.
    if (playing_) return VideoStart::Busy;
    if (CoolingDown()) return VideoStart::CoolingDown;
    playing_ = Playing{std::move(adId), ctx_.rules.videoSeconds, ctx_.rules.videoSeconds, std::move(done)};
    return VideoStart::Started;
}

void Videos::ShowAd(const std::string& adConfigText) {
    AdRequest request;
    platform::JsonResult read = platform::Json::Read(adConfigText, request);
    if (!read.ok) {
        // Without an ad_id there is nobody to answer.
        platform::Log::Error("service stand-in: showAd with a text that is not an ad request (" + read.error +
                             "); ignored");
        return;
    }
    if (request.ad_type != "reward_video") {
        platform::Log::Debug("service stand-in: ad type \"" + request.ad_type + "\" is not offered");
        SendToGame("ad_error", Echo(request));
        return;
    }
    // The callback holds its own copy of the request, because it runs from a later Update or
    // Close, when this local is gone.
    switch (Play(request.ad_id, [request](bool completed) {
        SendToGame(completed ? "ad_over" : "ad_error", Echo(request));
    })) {
        case VideoStart::Started:
            SendToGame("ad_play", Echo(request));
            break;
        case VideoStart::CoolingDown:
            SendToGame("ad_cd", Echo(request));
            break;
        case VideoStart::Busy:
            SendToGame("ad_error", Echo(request));
            break;
    }
}

// The forced modes end the video here and not in Play, so ad_play has gone out before ad_over or
// ad_error follows.
void Videos::Update(double gameSeconds) {
    if (!playing_) return;
    switch (ctx_.rules.videoMode) {
        case VideoMode::Succeed:
            Finish(true);
            return;
        case VideoMode::Fail:
        case VideoMode::Cooldown:
            Finish(false);
            return;
        case VideoMode::Normal:
            break;
    }
    // A NaN step would make the remaining time NaN, which never compares as <= 0, and the video
    // would not end. Negative steps would lengthen it.
    if (std::isfinite(gameSeconds) && gameSeconds > 0) playing_->remaining -= gameSeconds;
    if (playing_->remaining <= 0) Finish(true);
}

std::optional<VideoState> Videos::Current() const {
    if (!playing_) return std::nullopt;
    return VideoState{playing_->adId, std::max(0.0, playing_->remaining), playing_->total};
}

void Videos::Close() {
    if (!playing_) return;
    // A video that always succeeds cannot be cut short.
    if (ctx_.rules.videoMode == VideoMode::Succeed) return;
    Finish(false);
}

// Needs a playing video, since it dereferences playing_ unchecked; Update and Close test for one
// first.
void Videos::Finish(bool completed) {
    // Taken out first: the answer may start the next video.
    Playing ended = std::move(*playing_);
    playing_.reset();
    // The cooldown counts from the end of a completed video, and a failed one leaves it untouched.
    // It is stored before the callback, so a Play made from there already meets it in Normal mode.
    if (completed) ctx_.data.SetCooldownStart(kVideoCooldown, ctx_.Now());
    if (ended.done) ended.done(completed);
}

}  // namespace service
