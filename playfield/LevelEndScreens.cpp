// Revive panel, top to bottom, on a card: title, the countdown (a yellow ring running
// down around a dark face with the seconds on it, all three on one centre), revive
// (video) and decline.
//
// Level-end screen, on a card over the shaded board: the banner (green "恭喜过关！" or
// red "挑战失败"), "关卡 - n", three stars, then a column of the buttons the result calls
// for (next alone; next, full stars and the uses left today; replay, full stars and the
// uses), and back to the menu. The column closes up around whatever is shown, the card
// ends below it, and the tallest layout still ends above the bottom band's slider and
// prop buttons.
#include "playfield/LevelEndScreens.h"

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/Animator.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/VerticalStack.h"
#include "playfield/Confetti.h"
#include "playfield/ControlContinue.h"
#include "playfield/ControlEndgame.h"
#include "playfield/EffectStar.h"
#include "playfield/GameControll.h"
#include "playfield/PlayColours.h"

using namespace platform;

namespace LevelEndScreens {
namespace {

const Color kShade{0, 0, 0, 0.7f};
constexpr float kReviveSeconds = 5;
constexpr float kCountdownSize = 360;
constexpr float kCountdownFace = 270;  // the ring is what shows around the face

constexpr float kCountdownY = 180;

// A filled disc that runs down clockwise from the top.
UiImage* Ring(UiBuilder& ui) {
    auto* ring =
        ui.Image("ImgTimeRun", ImageDef{.sprite = "disc_large", .color = PlayColours::kCountdownRing},
                 kCountdownSize, kCountdownSize)
            .At(0, kCountdownY)
            .Get<UiImage>();
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillAmount = 1;
    return ring;
}

}  // namespace

void BuildRevivePanel(UiBuilder& ui, GameControll& controller) {
    UiNode panel = ui.Panel("PanelContinue", kShade);
    auto* revive = panel.Object()->AddComponent<ControlContinue>();
    revive->timeBuyRubyStart = kReviveSeconds;
    UiBuilder in = panel.Inside();

    in.Image("Card", ImageDef{.sprite = "panel"}, 820, 1080).At(0, 60);
    in.Text("Title", {.text = "继续游戏？", .fontSize = 72, .bold = true}).At(0, 480);

    // Ring, face and seconds stand on one centre.
    revive->imgTimeRun = Ring(in);
    in.Image("Face", ImageDef{.sprite = "disc_large", .color = PlayColours::kCountdownFace}, kCountdownFace,
             kCountdownFace)
        .At(0, kCountdownY);
    revive->countTime =
        in.Text("CountTime",
                {.text = "5", .fontSize = 140, .color = PlayColours::kCountdownDigit, .bold = true})
            .Anchor(0.5f, 0.5f)
            .Size(kCountdownSize, kCountdownSize)
            .At(0, kCountdownY)
            .Get<Text>();

    in.Button("ButtonContinue",
              ButtonDef{.sprite = "btn_green", .label = "看视频复活", .fontSize = 52, .bold = true})
        .Size(520, 150)
        .At(0, -150)
        .OnClick(revive, &ControlContinue::ButtonContinue);
    in.Button("ButtonClose", ButtonDef{.sprite = "btn_grey", .label = "放弃"})
        .Size(360, 120)
        .At(0, -330)
        .OnClick(revive, &ControlContinue::ButtonClose);
    panel.Active(false);
    controller.panelContinue = panel.Object();
}

void BuildEndgamePanel(UiBuilder& ui, GameControll& controller) {
    UiNode panel = ui.Panel("PanelEndgame", kShade);
    auto* end = panel.Object()->AddComponent<ControlEndgame>();
    UiBuilder in = panel.Inside();

    // The card first, so everything else is drawn on it; the button column sets its
    // height.
    UiNode card = in.Image("Card", ImageDef{.sprite = "panel"}, 860, 1300).At(0, 70);

    // The banner swells in on a win; its animator is off for a loss.
    UiNode banner = in.Image("ImgStatus", ImageDef{.sprite = "btn_green"}, 700, 150).At(0, 720);
    end->imgStatus = banner.Get<UiImage>();
    end->txtStatus = banner.Inside().Text("Text", {.fontSize = 68, .bold = true}).Stretch().Get<Text>();
    end->txtStatus->outline = kButtonLabelRim;  // white on the banner's green or red
    auto* anim = banner.Object()->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "bannerIn";
    clip->length = 0.4f;
    clip->Track("", AnimatedProperty::Scale, {{0, 0.6f}, {0.25f, 1.1f}, {0.4f, 1}});
    anim->AddState(clip);
    end->animStatus = anim;

    end->txtStage = in.Text("TxtStage", {.text = "关卡 - 1", .fontSize = 56, .color = PlayColours::kCardText})
                        .Anchor(0.5f, 0.5f)
                        .Size(700, 84)
                        .At(0, 560)
                        .Get<Text>();

    for (int i = 0; i < 3; ++i) {
        // The middle star stands a little higher, as on a podium.
        UiNode star = in.Image("Star" + std::to_string(i + 1), ImageDef{.sprite = "star_off"}, 190, 190)
                          .At(-230 + 230.0f * i, i == 1 ? 390 : 360);
        auto* effect = star.Object()->AddComponent<EffectStar>();
        effect->img = star.Get<UiImage>();
        effect->rectTransform = &star.Rect();
        end->effectStar[i] = effect;
    }

    end->txtScore =
        in.Text("TxtScore", {.text = "得分 0", .fontSize = 50, .color = PlayColours::kCardText, .bold = true})
            .Anchor(0.5f, 0.5f)
            .Size(700, 76)
            .At(0, 215)
            .Get<Text>();

    const ButtonDef next{.sprite = "btn_green", .label = "下一关", .fontSize = 56, .bold = true};
    end->butNext =
        in.Button("ButNext", next).Size(520, 140).OnClick(end, &ControlEndgame::ButtonNext).Object();
    // The full-stars layout's next button; the same action.
    end->butFullstarNext =
        in.Button("ButFullstarNext", next).Size(520, 140).OnClick(end, &ControlEndgame::ButtonNext).Object();
    end->butReplay =
        in.Button("ButReplay", ButtonDef{.sprite = "btn_blue", .label = "重玩", .fontSize = 56, .bold = true})
            .Size(520, 140)
            .OnClick(end, &ControlEndgame::ButtonRetry)
            .Object();
    UiNode allStar =
        in.Button("ButAllstar", ButtonDef{.sprite = "btn_orange", .label = "满星通关", .fontSize = 52})
            .Size(520, 140)
            .OnClick(end, &ControlEndgame::FullofStars);
    end->butAllstar = allStar.Object();
    end->allstarBtnImg = allStar.Get<UiImage>();
    UiNode uses =
        in.Text("FullofstarCount", {.text = "今日剩余次数0", .fontSize = 38, .color = PlayColours::kLabel})
            .Size(700, 50);
    end->fullofstarCount = uses.Get<Text>();
    UiNode close = in.Button("ButClose", ButtonDef{.sprite = "btn_grey", .label = "返回"})
                       .Size(360, 120)
                       .OnClick(end, &ControlEndgame::ButtonClose);

    // The column under the stars, closing up around the buttons the result shows. Added
    // with the screen off, it lays out after the screen's behaviour has picked them.
    panel.Active(false);
    auto* column = panel.Object()->AddComponent<VerticalStack>();
    column->spacing = 36;
    column->topY = 150;
    column->frame = &card.Rect();
    column->frameMargin = 70;
    column->items = {end->butNext,    end->butFullstarNext, end->butReplay,
                     end->butAllstar, uses.Object(),        close.Object()};

    // Over everything on the card, and off until a three-star win throws it.
    UiNode burst = in.Rect("Confetti", 10, 10).At(0, 0);
    auto* confetti = burst.Object()->AddComponent<Confetti>();
    for (int i = 0; i < Confetti::kStrips; ++i) {
        confetti->strips[size_t(i)] =
            burst.Inside()
                .Image("Strip" + std::to_string(i + 1),
                       ImageDef{.sprite = "confetti", .raycastTarget = false}, 26, 13)
                .Get<UiImage>();
    }
    confetti->fromY = 420;
    burst.Active(false);
    end->confetti = confetti;

    panel.Active(false);
    controller.panelEndgame = panel.Object();
    // The revive panel, built first, opens this screen when the player gives up.
    if (controller.panelContinue)
        if (auto* revive = controller.panelContinue->GetComponent<ControlContinue>())
            revive->panelEndgame = panel.Object();
}

}  // namespace LevelEndScreens
