#include "shell/BootScene.h"

#include "ads_analytics/RemoteSettingsHandler.h"
#include "notifications/NotificationSetup.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiImage.h"
#include "reward/RewardPanels.h"
#include "reward/TQSdkCallback.h"
#include "reward/WithdrawalPanels.h"
#include "shell/Bootrap.h"
#include "shell/GameMusic.h"
#include "shell/HintUI.h"
#include "shell/HintUI_Item.h"
#include "shell/PausePanels.h"
#include "shell/ReloadSceneOnKeyDown.h"
#include "shell/services/ControlSound.h"
#include "ui/UIManager.h"

using namespace platform;

namespace BootScene {
namespace {

// Above every scene's own canvas: the withdrawal screens open over whatever screen is up.
constexpr int kBootCanvasOrder = 100;

// The canvas of the long-lived panels. A child of the boot object, so it survives scene
// loads with it; it lays itself out over the whole screen like a root canvas.
GameObject* BootCanvas(GameObject& bootrap) {
    GameObject* canvas = GameObject::Create("Canvas", &bootrap);
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->sortingOrder = kBootCanvasOrder;
    return canvas;
}

// Over every panel, pause panels included: a hint is read whatever screen is up.
constexpr int kHintCanvasOrder = 200;

// The hint message: one line on a dark band, a canvas of its own over every other. It
// stands low on the screen unless that covers something to read or press there. Nothing
// of it takes the pointer, so a hint never blocks a button under it.
HintUI* HintPanel(GameObject& canvas) {
    UiBuilder ui(canvas);
    UiNode panel = ui.Rect(HintUI::NAME).Stretch().Active(false);
    panel.Object()->AddComponent<Canvas>()->sortingOrder = kHintCanvasOrder;
    auto* hint = panel.Object()->AddComponent<HintUI>();
    hint->places = {-420, 320, -250, 560, -670, 760};

    UiNode item = panel.Inside()
                      .Image("HintItem", "", 960, 130, Color(0, 0, 0, 0.72f))
                      .At(0, hint->places.front())
                      .Active(false);
    item.Get<UiImage>()->raycastTarget = false;
    UiNode content = item.Inside().Text("Content", "", 46, Color(1, 1, 1)).Stretch(30, 0, 30, 0);

    item.Object()->AddComponent<HintUI_Item>()->Txt_Content = content.Get<Text>();
    hint->HintItemObj = item.Object();
    hint->Content = content.Get<Text>();
    return hint;
}

}  // namespace

void Build(Scene&) {
    GameObject* bootrap = GameObject::Create(Bootrap::kObjectName);
    bootrap->AddComponent<Bootrap>();
    auto* panels = GameObject::Create(UIManager::kTypeName, bootrap)->AddComponent<UIManager>();
    GameObject::Create("RemoteSettingsHandler", bootrap)->AddComponent<RemoteSettingsHandler>();
    GameObject* canvas = BootCanvas(*bootrap);
    WithdrawalPanels::Build(*canvas, *panels);
    panels->UIList.push_back(HintPanel(*canvas));
    RewardPanels::Build(*bootrap, panels->UIList);
    PausePanels::Build(*bootrap, *panels);
    GameObject::Create("ReloadSceneOnKeyDown", bootrap)->AddComponent<ReloadSceneOnKeyDown>();

    GameObject* sound = GameObject::Create("ControlSound");
    sound->AddComponent<ControlSound>();
    // After the service, which names the clips it plays.
    sound->AddComponent<GameMusic>();
    GameObject::Create(TQSdkCallback::kObjectName)->AddComponent<TQSdkCallback>();
    NotificationSetup::Build();
}

}  // namespace BootScene
