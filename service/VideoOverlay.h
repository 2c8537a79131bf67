#pragma once
// The stand-in's own screen for a rewarded video: while one plays (StandIn::CurrentVideo)
// an opaque full-screen overlay on a canvas of its own, above the game's, shows what the
// video pays for ("看完视频领取宝箱红包") and the seconds left, with a close button ("关闭")
// that ends the video early, so it fails.
// It is not part of the game; the runner makes it once. Headless it exists just the same
// (the video runs in game time), so a script can press its close button by path:
//     VideoOverlay/Screen/Close
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/widgets/Text.h"

namespace service {

class VideoOverlay : public platform::BehaviourOf<VideoOverlay> {
public:
    static constexpr const char* kObjectName = "VideoOverlay";
    // Above every canvas of the game.
    static constexpr int kSortingOrder = 1000;

    // Builds the overlay as a root of the active scene and keeps it across scene loads.
    static VideoOverlay* Create();

    // Follows the stand-in every frame: shown while a video plays, its countdown in
    // whole seconds (rewritten only when the number changes).
    void OnUpdate() override;
    // The close button.
    void Close();

    void DeclareRefs(platform::RefList& refs) override;

    platform::Ref<platform::GameObject> screen;
    platform::Ref<platform::Text> adLabel;
    platform::Ref<platform::Text> countdown;

private:
    int shownSeconds_ = -1;
    std::string shownAd_;
};

}  // namespace service
