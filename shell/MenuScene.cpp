#include "shell/MenuScene.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/widgets/UiBuilder.h"
#include "shell/ControlSound.h"
#include "shell/Loading.h"

using namespace platform;

namespace MenuScene {
namespace {

class MenuPlaceholder : public BehaviourOf<MenuPlaceholder> {
public:
    Ref<GameObject> panelLoading;

    void Remap(const CloneMap& map) override { panelLoading.Remap(map); }

    void ButtonPlay() {
        if (ControlSound::instance) ControlSound::instance->PlaySoundButton();
        if (panelLoading) panelLoading->SetActive(true);
    }
};

}  // namespace

void Build(Scene&) {
    UiNode canvas = UiBuilder::MakeCanvas("Canvas");
    auto* menu = canvas.Object()->AddComponent<MenuPlaceholder>();
    UiBuilder ui(*canvas.Object());
    ui.Panel("Background", Color::Rgb(0x1d2136));
    ui.Text("Title", "Volley", 120, Color(1, 1, 1)).At(0, 420);
    ui.Text("Placeholder", "The start menu and the level map\nare not in this build yet.", 44,
            Color(0.8f, 0.82f, 0.9f))
        .Size(0, 140)
        .At(0, 220);
    ui.Button("ButtonPlay", "btn_green", "Play", 60)
        .Size(520, 160)
        .At(0, -120)
        .OnClick(menu, &MenuPlaceholder::ButtonPlay);

    UiNode loading = ui.Panel("PanelLoading", Color(0, 0, 0, 0.6f)).Active(false);
    loading.Inside().Text("Text", "Loading...", 56, Color(1, 1, 1));
    loading.Object()->AddComponent<Loading>();
    menu->panelLoading = loading.Object();
}

}  // namespace MenuScene
