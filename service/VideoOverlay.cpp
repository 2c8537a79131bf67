/*
 * Builds the full-screen panel shown over a playing video and keeps it in step with StandIn, which
 * owns the video itself. Create makes the widgets once and hands the ones that change to the
 * component; OnUpdate then polls the current video each frame, shows or hides the panel and
 * rewrites a label only when its value differs from the one last shown.
 */
#include "service/VideoOverlay.h"

#include <cmath>
#include <optional>

#include "platform/widgets/UiBuilder.h"
#include "service/StandIn.h"

namespace service {

using namespace platform;

namespace {

// What the video pays for, as the player reads it: the game's ad scenes, and the claims
// of reward offers by their source (the offer id begins with it: "5-12-1798843037").
std::string Purpose(const std::string& adId) {
    static const struct {
        const char* id;
        const char* purpose;
    } kScenes[] = {
        {"1001", "看完视频获得火球"}, {"1002", "看完视频获得炸弹"},   {"1003", "看完视频获得加球"},
        {"1004", "看完视频本关满星"}, {"revive", "看完视频复活继续"}, {"redpacketbox", "看完视频打开宝箱"},
    };
    for (const auto& scene : kScenes)
        if (adId == scene.id) return scene.purpose;
    static const struct {
        const char* source;
        const char* packet;
    } kSources[] = {
        {"2", "宝箱红包"}, {"3", "过关红包"}, {"4", "空投红包"}, {"5", "限时红包"},
        {"6", "气泡红包"}, {"7", "惊喜红包"}, {"8", "幸运红包"}, {"10", "星星红包"},
    };
    // A claim's source is the text between the prefix and the first dash:
    // "redpacket:5-12-1798843037" gives "5", hence 限时红包. The whole source is compared, so "10" is
    // not taken for a source starting with 1. Without a dash, substr clamps the huge length and
    // takes the rest of the id.
    const std::string claim = "redpacket:";
    if (adId.rfind(claim, 0) == 0) {
        const std::string source = adId.substr(claim.size(), adId.find('-') - claim.size());
        for (const auto& s : kSources)
            if (source == s.source) return std::string("看完视频领取") + s.packet;
        return "看完视频领取红包";
    }
    return "看完视频领取奖励";
}

}  // namespace

VideoOverlay* VideoOverlay::Create() {
    UiNode root = UiBuilder::MakeCanvas(kObjectName, kSortingOrder);
    // The component sits on the root while only the child Screen is switched on and off, so hiding
    // the panel leaves the object that polls for the next video active.
    auto* overlay = root.Object()->AddComponent<VideoOverlay>();
    UiBuilder ui(*root.Object());
    // An opaque panel, as a phone's video covers the game: it catches the pointer too, so
    // the game under a playing video cannot be pressed.
    UiNode screen = ui.Panel("Screen", Color(0.03f, 0.03f, 0.06f, 1)).Active(false);
    UiBuilder in = screen.Inside();
    in.Text("Title", "激励视频", 72, Color(1, 1, 1)).At(0, 380);
    UiNode ad = in.Text("Ad", "", 48, Color(1, 0.85f, 0.3f)).At(0, 270);
    UiNode seconds = in.Text("Countdown", "", 220, Color(1, 0.85f, 0.3f)).At(0, 0);
    in.Text("Seconds", "秒后可领取奖励", 44, Color(0.85f, 0.87f, 0.92f)).At(0, -170);
    in.Text("Hint", "提前关闭将无法获得奖励", 36, Color(0.6f, 0.63f, 0.7f)).At(0, -260);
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
        // No countdown shows -1, so the next video writes its number even when it starts at the
        // one last shown.
        shownSeconds_ = -1;
        return;
    }
    if (video->adId != shownAd_ && adLabel) {
        shownAd_ = video->adId;
        adLabel->text = Purpose(shownAd_);
    }
    // Rounded up, so 4.2 seconds left reads 5, and the display stays at 1 until the time has run
    // out.
    const int seconds = static_cast<int>(std::ceil(video->remainingSeconds));
    if (seconds != shownSeconds_ && countdown) {
        shownSeconds_ = seconds;
        countdown->text = std::to_string(seconds);
    }
}

// Only ends the video; the panel goes away in the next OnUpdate that finds no current video.
void VideoOverlay::Close() {
    StandIn::CloseVideo();
}

void VideoOverlay::DeclareRefs(RefList& refs) {
    refs(screen);
    refs(adLabel);
    refs(countdown);
}

}  // namespace service
