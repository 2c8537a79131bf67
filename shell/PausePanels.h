#pragma once
// The play scene's pause panel ("PanelPause") with its help viewer and its two
// confirmations, and the ready animation ("ReadyUI"). They are opened by name, so they
// live with the panel manager on a canvas of their own under the boot object, above the
// scenes' canvases, and are built once with the boot scene.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "reward/RewardPanels.h"

class BackToMenu;
class BackToRetry;
class HowtoPlay;
class ReadyUI;
class SettingPause;
class UIManager;

namespace PausePanels {

inline constexpr const char* kCanvasName = "ShellCanvas";
// Above the long-lived panels of the boot canvas (hints, the reward HUD): while paused
// nothing behind the pause panel can be pressed.
inline constexpr int kCanvasOrder = 110;
// The ready animation: over the board (the world is drawn before every canvas) and under
// every canvas of panels, the reward HUD's included.
inline constexpr int kReadyCanvasOrder = RewardPanels::kHudCanvasOrder - 1;

struct Panels {
    platform::Ref<SettingPause> settingPause;
    platform::Ref<HowtoPlay> howToPlay;
    platform::Ref<BackToRetry> backToRetry;
    platform::Ref<BackToMenu> backToMenu;
    platform::Ref<ReadyUI> readyUI;
};

// Builds the panels under the boot object and lists the two managed ones on the manager.
void Build(platform::GameObject& bootrap, UIManager& manager);
// The panels built last (empty references before the boot scene is built).
const Panels& Current();
// Before the play scene is loaded again while paused: the pause panel and its dialogs
// belong to the scene that goes, so they close and time runs again.
void CloseForReload();

}  // namespace PausePanels
