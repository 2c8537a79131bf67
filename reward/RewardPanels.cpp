#include "reward/RewardPanels.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "reward/RedpacketMainUI.h"
#include "reward/RewardPanelParts.h"

using namespace platform;

namespace RewardPanels {
namespace {

// A canvas that lays itself out over the whole screen, as a child of the boot object.
GameObject* PanelCanvas(GameObject& bootrap, const char* name, int order) {
    GameObject* canvas = GameObject::Create(name, &bootrap);
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->sortingOrder = order;
    return canvas;
}

}  // namespace

void Build(GameObject& bootrap, std::vector<Ref<UIBase>>& panelList) {
    UiBuilder hudCanvas(*PanelCanvas(bootrap, "RewardHudCanvas", kHudCanvasOrder));
    RedpacketMainUI* hud = RewardPanelParts::BuildHud(hudCanvas);
    panelList.emplace_back(hud);

    // Drawn in this order: the star panels under the box, the dialog over both.
    UiBuilder overlay(*PanelCanvas(bootrap, "RewardCanvas", kOverlayCanvasOrder));
    for (UIBase* star : RewardPanelParts::BuildStarPanels(overlay, *hud)) panelList.emplace_back(star);
    panelList.emplace_back(RewardPanelParts::BuildBox(overlay));
    panelList.emplace_back(RewardPanelParts::BuildLimitedTime(overlay));
    panelList.emplace_back(RewardPanelParts::BuildDialog(overlay));
}

}  // namespace RewardPanels
