// Top band: pause, stage, score, the star bar with its three marks, the speed-up mark.
// Middle: the tutorial hint over the board. Bottom band: the aiming slider and the prop
// buttons with their counts (shown while the board is at rest), the come-back button (during a volley).
// Over everything, switched off: the revive panel and the level-end screen.
#include "playfield/PlayHud.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiBuilder.h"
#include "platform/widgets/UiImage.h"
#include "playfield/EffectStar.h"
#include "playfield/GameControll.h"
#include "playfield/LevelEndScreens.h"
#include "playfield/OffGameObject.h"
#include "playfield/PropItem.h"

using namespace platform;

namespace PlayHud {
namespace {

const Color kLabel = Color::Rgb(0xc8cce0);
const Color kWhite{1, 1, 1, 1};
const Color kBarBack = Color::Rgb(0x2c3150);
const Color kBarFill = Color::Rgb(0xffc21a);

constexpr float kBarWidth = 720;
// Where the marks stand along the bar (fractions of its length): the first star comes
// early, the second at seven tenths, the third at the end.
constexpr float kMarkAt[] = {0.1f, 0.7f, 1.0f};

// ---- Top band ----

void PauseButton(UiBuilder& ui, GameControll& controller) {
    UiNode pause = ui.Button("ButtonPause", "btn_blue").Size(110, 110).Anchor(0, 1).At(30, -30);
    pause.Inside().Image("Icon", "icon_pause", 64, 64);
    pause.OnClick(&controller, &GameControll::ButtonPause);
}

void Stage(UiBuilder& ui, GameControll& controller) {
    UiNode group = ui.Rect("Stage", 400, 70).Anchor(0.5f, 1).At(0, -40);
    UiBuilder in = group.Inside();
    in.Text("StageLabel", "关卡", 46, kLabel).Size(160, 70).At(-60, 0);
    controller.txtStage = in.Text("TxtStage", "1", 46, kWhite).Size(160, 70).At(60, 0).Get<Text>();
}

void Score(UiBuilder& ui, GameControll& controller) {
    UiNode score = ui.Text("TxtScore", "0", 76, kWhite).Size(600, 100).Anchor(0.5f, 1).At(0, -110);
    score.Get<Text>()->bold = true;
    controller.txtScore = score.Get<Text>();
}

// The bar fills from the left with score / maxScore; the marks show their thresholds.
void StarBar(UiBuilder& ui, GameControll& controller) {
    UiNode bar = ui.Image("StarBar", "", kBarWidth, 34, kBarBack).Anchor(0.5f, 1).At(0, -240);
    UiBuilder in = bar.Inside();
    UiNode fill = in.Image("ImgRunStar", "", kBarWidth, 34, kBarFill).Stretch();
    auto* image = fill.Get<UiImage>();
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    image->fillOrigin = 0;
    image->fillAmount = 0;
    controller.imgRunStar = image;
    Ref<GameObject>* marks[] = {&controller.effectStar1, &controller.effectStar2, &controller.effectStar3};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "effectStar" + std::to_string(i + 1);
        UiNode mark = in.Image(name, "star_off", 76, 76).At(kBarWidth * (kMarkAt[i] - 0.5f), 0);
        UiNode score = mark.Inside().Text("score", "", 32, kLabel).Size(160, 48).At(0, -64);
        auto* effect = mark.Object()->AddComponent<EffectStar>();
        effect->img = mark.Get<UiImage>();
        effect->score = score.Get<Text>();
        effect->rectTransform = &mark.Rect();
        *marks[i] = mark.Object();
    }
}

// Shown by the speed-up timers; hides itself after a moment.
void SpeedUp(UiBuilder& ui, GameControll& controller) {
    UiNode x2 = ui.Text("x2", "x2", 84, kBarFill).Size(200, 110).Anchor(1, 1).At(-30, -110);
    x2.Get<Text>()->bold = true;
    auto* off = x2.Object()->AddComponent<OffGameObject>();
    off->offTime = true;
    off->timeOff = kX2Seconds;
    x2.Active(false);
    controller.x2 = x2.Object();
}

// ---- Over the board ----

void Tutorial(UiBuilder& ui, GameControll& controller) {
    UiNode band = ui.Image("Tutorial", "", 900, 120, Color(0, 0, 0, 0.55f)).Anchor(0.5f, 0).At(0, 520);
    band.Get<UiImage>()->raycastTarget = false;  // the board under it must still take the press
    band.Inside().Text("Hint", "按住棋盘拖动瞄准，松手发射", 46, kWhite).Stretch();
    band.Active(false);
    controller.tutorial = band.Object();
}

// ---- Bottom band ----

// A prop button: its name on the left, the number owned on the right ("+" with the video
// badge in the corner when none is owned), and the cool-down cover over it all, which lets
// the press through so a tap while cooling down still tells the player why.
void PropButton(UiBuilder& ui, GameControll& controller, const char* name, const char* label, PropType type,
                float x, void (GameControll::*action)()) {
    UiNode button = ui.Button(name, "btn_green").Size(240, 104).At(x, -80);
    button.OnClick(&controller, action);
    UiBuilder in = button.Inside();
    in.Text("Label", label, 44, kWhite).Size(130, 70).At(-40, 0);
    UiNode count = in.Text("Num", "+", 44, kBarFill).Size(80, 70).At(72, 0);
    count.Get<Text>()->bold = true;
    UiNode badge = in.Image("AdImage", "disc", 54, 54, Color::Rgb(0xff7a1a)).At(104, 44);
    badge.Get<UiImage>()->raycastTarget = false;
    badge.Inside().Image("Play", "icon_play", 30, 30).Get<UiImage>()->raycastTarget = false;
    UiNode cover = in.Image("Mask", "btn_green", 240, 104, Color(0, 0, 0, 0.6f)).Stretch();
    auto* mask = cover.Get<UiImage>();
    mask->type = ImageType::Filled;
    mask->fillMethod = FillMethod::Vertical;
    mask->fillAmount = 0;
    mask->raycastTarget = false;
    auto* prop = button.Object()->AddComponent<PropItem>();
    prop->type = type;
    prop->adImage = badge.Get<UiImage>();
    prop->num = count.Get<Text>();
    prop->mask = mask;
}

void ShootControls(UiBuilder& ui, GameControll& controller) {
    UiNode group = ui.Rect("GroupShootBall", 1080, 320).Anchor(0.5f, 0).At(0, 0);
    UiBuilder in = group.Inside();
    UiNode slider = in.Slider("Slider", "panel", "pixel", "disc", 820, 44).At(0, 95);
    if (GameObject* fill = slider.Object()->FindChild("Fill"))
        if (auto* image = fill->GetComponent<UiImage>()) image->color = Color::Rgb(0x3d8bff);
    auto* aim = slider.Get<Slider>();
    aim->SetValueWithoutNotify(0.5f);
    aim->onPointerDown.Add(&controller, &GameControll::OnPointerDown);
    aim->onValueChanged.Add(&controller, [&controller](float) { controller.ShootBallBySlider(); });
    aim->onPointerUp.Add(&controller, &GameControll::OnPointerUp);
    controller.slider = aim;
    PropButton(in, controller, "PropFire", "火球", PropType::Fire, -320, &GameControll::IncFire);
    PropButton(in, controller, "PropBomb", "炸弹", PropType::Bomb, 0, &GameControll::ReviveBomb);
    PropButton(in, controller, "PropIncBall", "加球", PropType::IncNum, 320, &GameControll::IncBallNum);
    controller.groupShootBall = group.Object();
}

void ComeBackControls(UiBuilder& ui, GameControll& controller) {
    UiNode group = ui.Rect("GroupBallComeBack", 1080, 320).Anchor(0.5f, 0).At(0, 0);
    group.Inside()
        .Button("ButtonBallComeBack", "btn_orange", "收回", 52)
        .Size(380, 120)
        .At(0, -20)
        .OnClick(&controller, &GameControll::ButtonBallComeBack);
    group.Active(false);
    controller.groupBallComeBack = group.Object();
}

}  // namespace

void Build(GameControll& controller) {
    UiNode canvas = UiBuilder::MakeCanvas("Canvas");
    UiBuilder ui(*canvas.Object());
    PauseButton(ui, controller);
    Stage(ui, controller);
    Score(ui, controller);
    StarBar(ui, controller);
    SpeedUp(ui, controller);
    Tutorial(ui, controller);
    ShootControls(ui, controller);
    ComeBackControls(ui, controller);
    LevelEndScreens::BuildRevivePanel(ui, controller);
    LevelEndScreens::BuildEndgamePanel(ui, controller);
}

}  // namespace PlayHud
