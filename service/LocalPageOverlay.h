#pragma once
// The stand-in's own screen for the service's local page: while the daily bonus page is
// open (StandIn::IsDailyBonusPageOpen) an opaque full-screen overlay, above the game's
// canvases, shows the page's name, the day's bonus and two buttons: "去提现" (the page's
// withdraw button: the page closes and the game opens its withdrawal screen) and "关闭".
// Like the video overlay it is not part of the game; the runner makes it once, and a
// script reaches it by path:
//     LocalPageOverlay/Page/Withdraw, LocalPageOverlay/Page/Close
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/widgets/Text.h"

namespace service {

class LocalPageOverlay : public platform::BehaviourOf<LocalPageOverlay> {
public:
    static constexpr const char* kObjectName = "LocalPageOverlay";
    // Above the game's canvases, below a video (the page can start one).
    static constexpr int kSortingOrder = 990;

    // Builds the overlay as a root of the active scene and keeps it across scene loads.
    static LocalPageOverlay* Create();

    // Follows the stand-in every frame: shown while the page is open.
    void OnUpdate() override;
    // The buttons.
    void Close();
    void Withdraw();

    void DeclareRefs(platform::RefList& refs) override;

    platform::Ref<platform::GameObject> page;
    platform::Ref<platform::Text> amount;
};

}  // namespace service
