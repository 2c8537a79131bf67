#include "service/VideoOverlay.h"

#include <cmath>
#include <optional>

#include "platform/widgets/UiBuilder.h"
#include "service/StandIn.h"

namespace service {

using namespace platform;

VideoOverlay* VideoOverlay::Create() {
    UiNode root = UiBuilder::MakeCanvas(kObjectName, kSortingOrder);
    auto* overlay = root.Object()->AddComponent<VideoOverlay>();
    UiBuilder ui(*root.Object());
    // A panel: it catches the pointer, so the game under a playing video cannot be pressed.
    UiNode screen = ui.Panel("Screen", Color(0.02f, 0.02f, 0.04f, 0.94f)).Active(false);
    UiBuilder in = screen.Inside();
    in.Text("Title", "激励视频", 72, Color(1, 1, 1)).At(0, 380);
    UiNode ad = in.Text("Ad", "", 40, Color(0.75f, 0.78f, 0.85f)).At(0, 280);
    UiNode seconds = in.Text("Countdown", "", 220, Color(1, 0.85f, 0.3f)).At(0, 0);
    in.Text("Hint", "看完视频即可获得奖励", 40, Color(0.75f, 0.78f, 0.85f)).At(0, -200);
    in.Button("Close", "btn_grey", "关闭", 52)
        .Size(360, 130)
        .Anchor(1, 1)
        .At(-40, -60)
        .OnClick(overlay, &VideoOverlay::Close);
    overlay->screen = screen.Object();
    overlay->adLabel = ad.Get<Text>();
    overlay->countdown = seconds.Get<Text>();
    GameObject::DontDestroyOnLoad(root.Object());
    return overlay;
}

void VideoOverlay::OnUpdate() {
    std::optional<VideoState> video = StandIn::CurrentVideo();
    if (screen && screen->ActiveSelf() != video.has_value()) screen->SetActive(video.has_value());
    if (!video) {
        shownSeconds_ = -1;
        return;
    }
    if (video->adId != shownAd_ && adLabel) {
        shownAd_ = video->adId;
        adLabel->text = "广告位 " + shownAd_;
    }
    const int seconds = static_cast<int>(std::ceil(video->remainingSeconds));
    if (seconds != shownSeconds_ && countdown) {
        shownSeconds_ = seconds;
        countdown->text = std::to_string(seconds);
    }
}

void VideoOverlay::Close() {
    StandIn::CloseVideo();
}

void VideoOverlay::DeclareRefs(RefList& refs) {
    refs(screen);
    refs(adLabel);
    refs(countdown);
}

}  // namespace service
