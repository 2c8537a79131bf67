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
#include "playfield/LessonHand.h"
#include "playfield/LevelEndScreens.h"
#include "playfield/OffGameObject.h"
#include "playfield/PlayColours.h"
#include "playfield/PropItem.h"

using namespace platform;

namespace PlayHud {
namespace {

const Color kBarBack = Color::Rgb(0x2c3150);
const Color kBarFill = PlayColours::kHighlight;

constexpr float kBarWidth = 720;
// Where the marks stand along the bar (fractions of its length): the first star comes
// early, the second at seven tenths, the third at the end.

// ---- Top band ----

void PauseButton(UiBuilder& ui, GameControll& controller) {
    UiNode pause =
        ui.Button("ButtonPause", ButtonDef{.sprite = "btn_blue"}).Size(110, 110).Anchor(0, 1).At(30, -30);
    pause.Inside().Image("Icon", ImageDef{.sprite = "icon_pause"}, 64, 64);
    pause.OnClick(&controller, &GameControll::ButtonPause);
}

void Stage(UiBuilder& ui, GameControll& controller) {
    UiBuilder in = ui.Rect("Stage", 400, 70).Anchor(0.5f, 1).At(0, -40).Inside();
    in.Text("StageLabel", {.text = "关卡", .fontSize = 46, .color = PlayColours::kLabel})
        .Size(160, 70)
        .At(-60, 0);
    controller.txtStage = in.Text("TxtStage", {.text = "1", .fontSize = 46, .color = PlayColours::kScore})
                              .Size(160, 70)
                              .At(60, 0)
                              .Get<Text>();
}

void Score(UiBuilder& ui, GameControll& controller) {
    controller.txtScore =
        ui.Text("TxtScore", {.text = "0", .fontSize = 76, .color = PlayColours::kScore, .bold = true})
            .Size(600, 100)
            .Anchor(0.5f, 1)
            .At(0, -110)
            .Get<Text>();
}

// The bar fills from the left with score / maxScore; the marks show their thresholds.
void StarBar(UiBuilder& ui, GameControll& controller) {
    UiNode bar = ui.Image("StarBar", ImageDef{.color = kBarBack}, kBarWidth, 34).Anchor(0.5f, 1).At(0, -240);
    UiBuilder in = bar.Inside();
    auto* fill = in.Image("ImgRunStar", ImageDef{.color = kBarFill}, kBarWidth, 34).Stretch().Get<UiImage>();
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    controller.imgRunStar = fill;
    Ref<GameObject>* marks[] = {&controller.effectStar1, &controller.effectStar2, &controller.effectStar3};
    for (int i = 0; i < 3; ++i) {
        UiNode mark = in.Image("effectStar" + std::to_string(i + 1), ImageDef{.sprite = "star_off"}, 76, 76)
                          .At(kBarWidth * (GameControll::kStarMarkAt[i] - 0.5f), 0);
        UiNode score = mark.Inside()
                           .Text("score", {.fontSize = 32, .color = PlayColours::kLabel})
                           .Size(160, 48)
                           .At(0, -64);
        auto* effect = mark.Object()->AddComponent<EffectStar>();
        effect->img = mark.Get<UiImage>();
        effect->score = score.Get<Text>();
        effect->rectTransform = &mark.Rect();
        *marks[i] = mark.Object();
    }
}

// Shown by the speed-up timers with the factor in force; hides itself after a moment.
void SpeedUp(UiBuilder& ui, GameControll& controller) {
    UiNode x2 = ui.Text("x2", {.text = "x2", .fontSize = 84, .color = PlayColours::kHighlight, .bold = true})
                    .Size(200, 110)
                    .Anchor(1, 1)
                    .At(-30, -110);
    auto* off = x2.Object()->AddComponent<OffGameObject>();
    off->offTime = true;
    off->timeOff = kX2Seconds;
    x2.Active(false);
    controller.x2 = x2.Object();
}

// ---- Over the board ----

void Tutorial(UiBuilder& ui, GameControll& controller) {
    // The board under it must still take the press. Hung from the screen's middle, as the
    // board is, so it keeps its place over the board clear of the launch line and the ball
    // count on screens of every height.
    UiNode band = ui.Image("Tutorial", ImageDef{.color = {0, 0, 0, 0.55f}, .raycastTarget = false}, 900, 120)
                      .At(0, -440);
    band.Inside().Text("Hint", {.text = "按住棋盘拖动瞄准，松手发射", .fontSize = 46}).Stretch();
    // Above the caption, on the board: the hand that shows the press, the drag and the
    // release. It goes with the caption at the first shot. Its fingertip is its pivot.
    UiNode hand = band.Inside()
                      .Image("Hand", ImageDef{.sprite = "lesson_hand", .raycastTarget = false}, 140, 180)
                      .Pivot(0.5f, 1)
                      .At(80, 420);
    auto* lesson = hand.Object()->AddComponent<LessonHand>();
    lesson->rect = &hand.Rect();
    lesson->image = hand.Get<UiImage>();
    lesson->press = {80, 420};
    lesson->drag = {-220, 60};
    band.Active(false);
    controller.tutorial = band.Object();
}

// ---- Bottom band ----

// A prop button: its name on the left, the number owned on a dark badge on the right ("+"
// with the video badge in the corner when none is owned), and the cool-down cover over it
// all, which lets the press through so a tap while cooling down still tells the player why.
void PropButton(UiBuilder& ui, GameControll& controller, const char* name, const char* label, PropType type,
                float x, void (GameControll::*action)()) {
    UiNode button = ui.Button(name, ButtonDef{.sprite = "btn_green"}).Size(260, 104).At(x, -80);
    button.OnClick(&controller, action);
    UiBuilder in = button.Inside();
    in.Text("Label", {.text = label, .fontSize = 44, .color = PlayColours::kInk, .bold = true})
        .Size(130, 70)
        .At(-50, 0);
    // The badge behind the count; the count itself stays a child of the button.
    in.Image("Badge", ImageDef{.sprite = "disc", .color = PlayColours::kBadge, .raycastTarget = false}, 72,
             72)
        .At(76, 0);
    UiNode count =
        in.Text("Num", {.text = "+", .fontSize = 44, .color = PlayColours::kPropCount, .bold = true})
            .Size(72, 72)
            .At(76, 0);
    UiNode video =
        in.Image("AdImage", ImageDef{.sprite = "disc", .color = Color::Rgb(0xff7a1a), .raycastTarget = false},
                 54, 54)
            .At(128, 54);
    video.Inside().Image("Play", ImageDef{.sprite = "icon_play", .raycastTarget = false}, 30, 30);
    auto* mask =
        in.Image("Mask", ImageDef{.sprite = "btn_green", .color = {0, 0, 0, 0.6f}, .raycastTarget = false})
            .Stretch()
            .Get<UiImage>();
    mask->type = ImageType::Filled;
    mask->fillMethod = FillMethod::Vertical;
    mask->fillAmount = 0;
    auto* prop = button.Object()->AddComponent<PropItem>();
    prop->type = type;
    prop->adImage = video.Get<UiImage>();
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
    PropButton(in, controller, "PropFire", "火球", PropType::Fire, -330, &GameControll::IncFire);
    PropButton(in, controller, "PropBomb", "炸弹", PropType::Bomb, 0, &GameControll::ReviveBomb);
    PropButton(in, controller, "PropIncBall", "加球", PropType::IncNum, 330, &GameControll::IncBallNum);
    controller.groupShootBall = group.Object();
}

void ComeBackControls(UiBuilder& ui, GameControll& controller) {
    UiNode group = ui.Rect("GroupBallComeBack", 1080, 320).Anchor(0.5f, 0).At(0, 0);
    group.Inside()
        .Button("ButtonBallComeBack",
                ButtonDef{.sprite = "btn_orange", .label = "收回", .fontSize = 52, .bold = true})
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
