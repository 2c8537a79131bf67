#pragma once
// The reward economy's long-lived panels, built with the boot scene under the boot object
// (so they survive every scene load) and listed with the panel manager:
//
//   canvas "RewardHudCanvas" (under every scene's own canvas, so the play screen's
//   level-end and revive screens cover it): "RedpacketMainUI", the reward HUD
//   canvas "RewardCanvas" (over the scenes, under the hint): "RedpacketFlyUI",
//   "RedpacketFlyUI1", "RedpacketFlyUI2", "BoxUI", "RedpacketADUI",
//   "RedpacketLimitedTimeUI"
#include <vector>

#include "platform/core/Object.h"
#include "ui/UIBase.h"

namespace platform {
class GameObject;
}

namespace RewardPanels {

inline constexpr int kHudCanvasOrder = -1;
inline constexpr int kOverlayCanvasOrder = 90;

// Builds every panel under `bootrap` and adds them to `panelList` (the manager's UIList).
void Build(platform::GameObject& bootrap, std::vector<platform::Ref<UIBase>>& panelList);

}  // namespace RewardPanels
