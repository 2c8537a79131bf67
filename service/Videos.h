#pragma once
// Rewarded videos. One plays at a time, for a few seconds of game time; the main loop's
// Update runs it. Watched to the end it completes, closed early it fails. After a
// completed video the next one is refused as cooling down for a while. The rules'
// video_mode can make every video succeed, fail or cool down, for tests.
#include <functional>
#include <optional>
#include <string>

#include "service/Context.h"

namespace service {

struct VideoState {
    std::string adId;
    double remainingSeconds = 0;
    double totalSeconds = 0;
};

enum class VideoStart { Started, Busy, CoolingDown };

class Videos {
public:
    using Done = std::function<void(bool completed)>;

    explicit Videos(Context& ctx) : ctx_(ctx) {}

    // The game's ad request: the text of an AdConfig. Answers ad_play when the video
    // starts and then ad_over or ad_error; ad_cd while cooling down; ad_error while
    // another video plays or for an ad type other than "reward_video". Each answer echoes
    // the request.
    void ShowAd(const std::string& adConfigText);

    // A video for some other purpose (claiming an offer). `done` runs once, when the
    // video ends, unless it could not start.
    VideoStart Play(std::string adId, Done done);

    void Update(double gameSeconds);
    std::optional<VideoState> Current() const;
    // The player closes the playing video before its end.
    void Close();
    // Drops the playing video without an answer (the stand-in is going away).
    void Stop() { playing_.reset(); }

private:
    struct Playing {
        std::string adId;
        double remaining = 0;
        double total = 0;
        Done done;
    };

    bool CoolingDown() const;
    void Finish(bool completed);

    Context& ctx_;
    std::optional<Playing> playing_;
};

}  // namespace service
