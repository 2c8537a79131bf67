// Revive panel, top to bottom: title, the radial countdown with its seconds, revive
// (video) and decline. Level-end screen: banner, "关卡 - n", three stars, then the
// buttons of either layout (next alone; full stars with the second next; replay with
// full stars), the uses left today, and back to the menu.
#include "playfield/LevelEndScreens.h"

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/Animator.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiImage.h"
#include "playfield/ControlContinue.h"
#include "playfield/ControlEndgame.h"
#include "playfield/EffectStar.h"
#include "playfield/GameControll.h"

using namespace platform;

namespace LevelEndScreens {
namespace {
const Color kWhite{1, 1, 1, 1};
const Color kShade{0, 0, 0, 0.7f};
constexpr float kReviveSeconds = 5;
}  // namespace

void BuildRevivePanel(UiBuilder& ui, GameControll& controller) {
    UiNode panel = ui.Panel("PanelContinue", kShade);
    auto* revive = panel.Object()->AddComponent<ControlContinue>();
    revive->timeBuyRubyStart = kReviveSeconds;
    UiBuilder in = panel.Inside();
    in.Text("Title", "继续游戏？", 72, kWhite).At(0, 450);
    UiNode ring = in.Image("ImgTimeRun", "disc", 360, 360, Color::Rgb(0xffc21a)).At(0, 150);
    auto* fill = ring.Get<UiImage>();
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->fillAmount = 1;
    revive->imgTimeRun = fill;
    revive->countTime = in.Text("CountTime", "5", 120, kWhite).Size(300, 180).At(0, 150).Get<Text>();
    in.Button("ButtonContinue", "btn_green", "看视频复活", 52)
        .Size(520, 150)
        .At(0, -150)
        .OnClick(revive, &ControlContinue::ButtonContinue);
    in.Button("ButtonClose", "btn_grey", "放弃", 48)
        .Size(360, 120)
        .At(0, -340)
        .OnClick(revive, &ControlContinue::ButtonClose);
    panel.Active(false);
    controller.panelContinue = panel.Object();
}

void BuildEndgamePanel(UiBuilder& ui, GameControll& controller) {
    UiNode panel = ui.Panel("PanelEndgame", kShade);
    auto* end = panel.Object()->AddComponent<ControlEndgame>();
    UiBuilder in = panel.Inside();

    // The banner swells in on a win; its animator is off for a loss.
    UiNode banner = in.Image("ImgStatus", "btn_green", 700, 160).At(0, 600);
    banner.Inside().Text("Text", "", 64, kWhite).Stretch();
    end->imgStatus = banner.Get<UiImage>();
    auto* anim = banner.Object()->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "bannerIn";
    clip->length = 0.4f;
    clip->Track("", AnimatedProperty::Scale, {{0, 0.6f}, {0.25f, 1.1f}, {0.4f, 1}});
    anim->AddState(clip);
    end->animStatus = anim;

    end->txtStage = in.Text("TxtStage", "关卡 - 1", 60, kWhite).At(0, 420).Get<Text>();

    for (int i = 0; i < 3; ++i) {
        UiNode star =
            in.Image("Star" + std::to_string(i + 1), "star_off", 180, 180).At(-220 + 220.0f * i, 200);
        auto* effect = star.Object()->AddComponent<EffectStar>();
        effect->img = star.Get<UiImage>();
        effect->rectTransform = &star.Rect();
        end->effectStar[i] = effect;
    }

    end->butNext = in.Button("ButNext", "btn_green", "下一关", 56)
                       .Size(480, 140)
                       .At(0, -60)
                       .OnClick(end, &ControlEndgame::ButtonNext)
                       .Object();
    end->butReplay = in.Button("ButReplay", "btn_blue", "重玩", 56)
                         .Size(480, 140)
                         .At(0, -60)
                         .OnClick(end, &ControlEndgame::ButtonRetry)
                         .Object();
    UiNode allStar = in.Button("ButAllstar", "btn_orange", "满星通关", 52)
                         .Size(480, 140)
                         .At(0, -240)
                         .OnClick(end, &ControlEndgame::FullofStars);
    end->butAllstar = allStar.Object();
    end->allstarBtnImg = allStar.Get<UiImage>();
    end->fullofstarCount = in.Text("FullofstarCount", "今日剩余次数0", 36, kWhite).At(0, -345).Get<Text>();
    // The full-stars layout keeps next, lower down, under the full-stars offer.
    end->butFullstarNext = in.Button("ButFullstarNext", "btn_green", "下一关", 48)
                               .Size(400, 120)
                               .At(0, -460)
                               .OnClick(end, &ControlEndgame::ButtonNext)
                               .Object();
    in.Button("ButClose", "btn_grey", "返回", 48)
        .Size(360, 120)
        .At(0, -640)
        .OnClick(end, &ControlEndgame::ButtonClose);

    panel.Active(false);
    controller.panelEndgame = panel.Object();
    // The revive panel, built first, opens this screen when the player gives up.
    if (controller.panelContinue)
        if (auto* revive = controller.panelContinue->GetComponent<ControlContinue>())
            revive->panelEndgame = panel.Object();
}

}  // namespace LevelEndScreens
