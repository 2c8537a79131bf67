// The play scene, top to bottom as it stands on screen: the HUD's top band, the top wall,
// the side walls, the board (controller, scan area, touch area, pool holder), the danger
// zone over the bottom row, the loss line and the removers under it, the launch line with
// its ball images and aim line, the bomb's blast over the bottom rows, the bottom, and the
// HUD's bottom band.
//
// World layout (orthographic size 8.9, the board centred on x = 0): cells on a 1.05 pitch,
// row 0 at y = -3.61 and row 8 at 4.79, so the board's middle is the column blasts' 0.59;
// the launch line is y = -5.445.
#include "playfield/scene/PlayScene.h"

#include <memory>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectDef.h"
#include "platform/core/StateSections.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/SpriteDef.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ColliderDef.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/WorldTouchArea.h"
#include "playfield/BallControll.h"
#include "playfield/BoardMeasures.h"
#include "playfield/BoardShake.h"
#include "playfield/CheckGameEndFail.h"
#include "playfield/ControlContinue.h"
#include "playfield/ControlEndgame.h"
#include "playfield/Dangreous.h"
#include "playfield/GameControll.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/OffGameObject.h"
#include "playfield/PlayColours.h"
#include "playfield/PlayHud.h"
#include "playfield/PlayLayers.h"
#include "playfield/PlayTemplates.h"
#include "playfield/PlayfieldState.h"
#include "playfield/WallControl.h"
#include "shell/BackDeviceGame.h"
#include "shell/services/PlaySceneFit.h"

using namespace platform;
using BoardMeasures::kBallRadius;
using BoardMeasures::kBoardWidth;
using BoardMeasures::kBottomTop;
using BoardMeasures::kCell;
using BoardMeasures::kLaunchY;
using BoardMeasures::kPitch;
using BoardMeasures::kSpace;
using BoardMeasures::kTopInner;
using BoardMeasures::kWallInner;
using BoardMeasures::kXstart;
using BoardMeasures::kYstart;

namespace PlayScene {
namespace {

// Layers of the scene's own fixtures.
constexpr int kWallLayer = 8;
// Zones that watch the pieces and must not see the balls.
constexpr int kZoneLayer = 11;

constexpr float kOrthographicSize = 8.9f;
constexpr float kBoardMiddleY = BoardMeasures::kColumnCentreY;  // kYstart + 4 pitches
constexpr float kWallThickness = 0.3f;
const Color kWallColour = PlayColours::kWall;

// ---- Set-up ----

// Balls never touch balls; the aim layer touches nothing (rays find it all the same);
// the zones and removers watch pieces, not balls, blasts or beams.
void PhysicsLayers() {
    Physics2D::IgnoreLayerCollision(PlayLayers::kBall, PlayLayers::kBall);
    for (int layer = 0; layer < 32; ++layer) Physics2D::IgnoreLayerCollision(PlayLayers::kAimStop, layer);
    Physics2D::IgnoreLayerCollision(kZoneLayer, PlayLayers::kBall);
    // A blast or beam in the bottom row is no piece coming down: no danger warning.
    Physics2D::IgnoreLayerCollision(kZoneLayer, PlayLayers::kBlast);
    Physics2D::IgnoreLayerCollision(kZoneLayer, PlayLayers::kBeam);
    Physics2D::IgnoreLayerCollision(PlayLayers::kRemoval, PlayLayers::kBall);
    Physics2D::IgnoreLayerCollision(PlayLayers::kItemRemoval, PlayLayers::kBall);
}

// The command line's --level stands for a level chosen on the level map, once per run.
std::optional<int> gStartLevel;

void TakeCommandLineLevel() {
    if (gStartLevel) GameControll::levelPlaying = *gStartLevel;
    gStartLevel.reset();
}

void CameraObject() {
    GameObject* eye = MakeObject("Main Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = kOrthographicSize;
    camera->background = PlayColours::kBackground;
    eye->AddComponent<BoardShake>();  // a bomb's blast shakes the view, never the board
}

// A trigger on `layer` across the board at height y: zones, lines and removers.
GameObject* Band(const char* name, float y, float height, int layer) {
    GameObject* band = MakeObject(name, {.at = {0, y}, .layer = layer});
    AddCollider(*band, BoxColliderDef{.size = {kBoardWidth - 0.1f, height}, .isTrigger = true});
    return band;
}

// ---- Walls ----

// A wall that flickers when a ball hits it; its child stops the aim line.
GameObject* Wall(const char* name, Vec2 at, Vec2 size, Vec2 drawn) {
    GameObject* wall = MakeObject(name, {.at = at, .layer = kWallLayer});
    AddCollider(*wall, BoxColliderDef{.size = size});
    AddSprite(*wall, {.sprite = "pixel", .size = drawn, .color = kWallColour});
    auto* animator = wall->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "wallFlicker";
    clip->length = 0.2f;
    clip->Track("", AnimatedProperty::Opacity, {{0, 1}, {0.05f, 0.35f}, {0.2f, 1}});
    animator->AddState(clip);
    wall->AddComponent<WallControl>()->anim = animator;
    AddCollider(*MakeObject("AimStop", {.layer = PlayLayers::kAimStop}, wall), BoxColliderDef{.size = size});
    return wall;
}

void TopWall() {
    const Vec2 size{2 * kWallInner + 2 * kWallThickness, kWallThickness};
    Wall("WallTop", {0, kTopInner + kWallThickness / 2}, size, size);
}

void SideWalls() {
    const float bottom = kBottomTop - kWallThickness;
    const float top = kTopInner + kWallThickness;
    const Vec2 size{kWallThickness, top - bottom};
    const float y = (top + bottom) / 2;
    Wall("WallLeft", {-kWallInner - kWallThickness / 2, y}, size, size);
    Wall("WallRight", {kWallInner + kWallThickness / 2, y}, size, size);
}

// ---- The board ----

GameControll* Controller() {
    GameObject* object = MakeObject("GameControll", {.at = {0, kBoardMiddleY}});
    auto* controller = object->AddComponent<GameControll>();
    controller->Xstart = kXstart;
    controller->Ystart = kYstart;
    controller->Xspace = kSpace;
    controller->Yspace = kSpace;
    controller->layerWall = PlayLayers::Mask(kWallLayer);
    // The board scan reads only its size; it must never collide. It reaches one row past
    // the board each way (the scan is centred on the controller): a square that came down
    // onto the loss line still counts as on the board, so the advance stops there while
    // the revive is offered instead of carrying it on into the remover.
    controller->boxCheckAll =
        AddCollider(*MakeObject("BoxCheckAll", {}, object),
                    BoxColliderDef{.size = {kBoardWidth - 0.05f, 11 * kPitch - 0.05f}, .enabled = false});
    return controller;
}

// The board takes the pointer wherever no HUD control does, down to the launch line.
void TouchArea(GameControll& controller) {
    const float top = kTopInner;
    const float bottom = kBottomTop - 0.35f;
    GameObject* object = MakeObject("TouchArea", {.at = {0, (top + bottom) / 2}});
    object->AddComponent<WorldTouchArea>()->size = {2 * kWallInner, top - bottom};
    auto* events = object->AddComponent<PointerEvents>();
    events->onPointerDown.Add(&controller, &GameControll::PointerDown);
    events->onDrag.Add(&controller, &GameControll::PointerDrag);
    events->onPointerUp.Add(&controller, &GameControll::PointerUp);
    events->onPointerExit.Add(&controller, &GameControll::PointerExit);
}

// The pool holder lives for the whole run; a later visit of the play scene finds it
// (and its balls' material) and starts from a cleared board at the origin.
std::shared_ptr<PhysicsMaterial2D> PoolHolder() {
    if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance()) {
        pools->OffAllObject();
        pools->gameObject().transform().SetPosition({0, 0});
        GameObject* ball = pools->ballPrefab.Get();
        auto* circle = ball ? ball->GetComponent<CircleCollider2D>() : nullptr;
        if (circle && circle->Material()) return circle->Material();
        return std::make_shared<PhysicsMaterial2D>(1.0f, 0.0f);
    }
    auto ballMaterial = std::make_shared<PhysicsMaterial2D>(1.0f, 0.0f);
    GameObject* holder = MakeObject("ObjectPooling");
    GameObject* templates = MakeObject("Templates", {.active = false}, holder);
    auto* pools = holder->AddComponent<ObjectPoolerManager>();
    PlayTemplates::Build(*pools, *templates, ballMaterial);
    return ballMaterial;
}

// ---- Under the board ----

// Shows the warning when a piece enters the bottom row. The controller switches the
// warning off at each volley and the zone itself back on after a revive.
void DangerZone(GameControll& controller) {
    GameObject* zone = Band("DangerZone", kYstart, kCell - 0.1f, kZoneLayer);
    GameObject* warning = MakeObject("Dangreous", {.active = false}, zone);
    AddSprite(*warning, {.sprite = "pixel",
                         .size = {2 * kWallInner, kPitch},
                         .color = Color::Rgb(0xf0465a, 0.25f),
                         .order = -1});
    zone->AddComponent<Dangreous>()->showAnim = warning;
    controller.dangreous = warning;
}

// One row under the board: where a piece arriving ends the level (its behaviour joins
// with the level end), and where items leave the board.
void LossLine(GameControll& controller) {
    const float y = kYstart - kPitch;
    auto* check = Band("CheckGameEndFail", y, 0.5f, kZoneLayer)->AddComponent<CheckGameEndFail>();
    check->panelContinue = controller.panelContinue;
    check->panelEndgame = controller.panelEndgame;
    check->dangreous = controller.dangreous;
    Band("ItemRemover", y, 0.5f, PlayLayers::kItemRemoval);
}

// Two rows under the board, across the launch line: whatever still comes down this far
// (a reward square, after a revive) leaves before it can sit among the landed balls.
void Remover() {
    Band("Remover", kYstart - 2 * kPitch, 0.5f, PlayLayers::kRemoval);
}

// ---- The launch line ----

// A ball image with its fire glow and its "x" count beside it, above the bottom line and
// drawn over the aim line (the controller keeps it on the side away from the nearer wall).
GameObject* BallImage(const char* name, const char* label, Ref<GameObject>& glow, Ref<TextMesh>& count) {
    GameObject* image = MakeObject(name, {.at = {0, kLaunchY}});
    AddSprite(*image, {.sprite = "ball", .size = {2 * kBallRadius, 2 * kBallRadius}, .order = 6});
    GameObject* fire = MakeObject("Glow", {.active = false}, image);
    AddSprite(*fire,
              {.sprite = "glow", .size = {0.55f, 0.55f}, .color = Color::Rgb(0xff7a2a, 0.9f), .order = 5});
    glow = fire;
    GameObject* text = MakeObject(label, {.at = {GameControll::kBallCountGap, 0}}, image);
    count = AddTextMesh(*text, {.height = 0.42f, .bold = true, .color = PlayColours::kBallCount, .order = 6});
    count->anchor = TextAnchor::Left;
    auto* animator = text->AddComponent<Animator>();
    auto pulse = std::make_shared<AnimationClip>();
    pulse->name = GameControll::kPulseState;
    pulse->length = 0.6f;
    pulse->Track("", AnimatedProperty::Scale, {{0, 1}, {0.3f, 2}, {0.6f, 1}});
    animator->AddState(pulse);
    return image;
}

void LaunchLine(GameControll& controller) {
    controller.ballImageStart = BallImage("BallImageStart", "TxtSllBallStart",
                                          controller.ballImageStartEffect, controller.txtSllBallStart);
    GameObject* end =
        BallImage("BallImageEnd", "TxtSllBallEnd", controller.ballImageEndEffect, controller.txtSllBallEnd);
    end->SetActive(false);
    controller.ballImageEnd = end;

    GameObject* marker = MakeObject("BallDim", {.active = false});
    AddSprite(
        *marker,
        {.sprite = "ball", .size = {2 * kBallRadius, 2 * kBallRadius}, .color = {1, 1, 1, 0.5f}, .order = 4});
    controller.ballDim = marker;

    Ref<LineRenderer>* lines[] = {&controller.lineRenderer1, &controller.lineRenderer2};
    const char* names[] = {"AimLine1", "AimLine2"};
    for (int i = 0; i < 2; ++i) {
        auto* line = MakeObject(names[i])->AddComponent<LineRenderer>();
        line->width = 0.06f;
        line->dash = 0.18f;
        line->color = Color(1, 1, 1, i == 0 ? 0.8f : 0.45f);
        line->sortingOrder = 4;
        line->SetEnabled(false);
        *lines[i] = line;
    }
}

// The bomb prop: a blast over the bottom three rows of the board (rows 0 to 2), on the
// blasts' layer, so it does to every square there what a bomb square's blast does: the
// square (reward squares too) breaks, scores, and its entry in the board lists is cleared,
// so the saved game, the brick check and the win all see it gone. Lasers, pickups and
// rotating items there stay, as under any blast. It hides itself before the turn it
// causes ends (0.66 s after the blast), so the board advance never carries pieces into it.
void ReviveBoom(GameControll& controller) {
    GameObject* boom = Band("ReviveBoom", kYstart + kPitch, 3 * kPitch - 0.1f, PlayLayers::kBlast);
    auto* off = boom->AddComponent<OffGameObject>();
    off->offTime = true;
    off->timeOff = 0.5f;
    AddSprite(*MakeObject("Blast", {.active = false}, boom), {.sprite = "blast",
                                                              .size = {kBoardWidth, 3 * kPitch},
                                                              .color = Color::Rgb(0xffa040, 0.8f),
                                                              .order = 7});
    boom->SetActive(false);
    controller.reviveBoomObj = boom;
}

// The back key acts on whatever the play scene shows.
void BackKey(GameControll& controller) {
    auto* back = MakeObject("BackDeviceGame")->AddComponent<BackDeviceGame>();
    back->gameControll = &controller;
    if (controller.panelEndgame)
        back->controlEndgame = controller.panelEndgame->GetComponent<ControlEndgame>();
    if (controller.panelContinue)
        back->controlContinue = controller.panelContinue->GetComponent<ControlContinue>();
}

// A solid floor the balls land on (tagged for them), drawn as a thin line at its top.
void Bottom() {
    const Vec2 size{2 * kWallInner, kWallThickness};
    GameObject* bottom = MakeObject(
        "Bottom", {.at = {0, kBottomTop - kWallThickness / 2}, .layer = kWallLayer, .tag = "bottom"});
    AddCollider(*bottom, BoxColliderDef{.size = size});
    AddSprite(*bottom, {.sprite = "pixel", .size = {size.x, 0.04f}, .color = kWallColour});
    AddCollider(*MakeObject("AimStop", {.layer = PlayLayers::kAimStop}, bottom),
                BoxColliderDef{.size = size});
}

}  // namespace

void BuildContent(Scene&) {
    PlayfieldState::ResetForScene();
    PhysicsLayers();
    CameraObject();

    GameControll* controller = Controller();
    PlayHud::Build(*controller);  // its top band stands above the board
    TopWall();
    SideWalls();
    TouchArea(*controller);
    controller->phyMaterial = PoolHolder();
    DangerZone(*controller);
    LossLine(*controller);
    Remover();
    LaunchLine(*controller);
    ReviveBoom(*controller);
    Bottom();
    BackKey(*controller);
    PlaySceneFit::Add();
}

void Build(Scene& scene) {
    TakeCommandLineLevel();
    BuildContent(scene);
    // What the snapshot shows of the play field; read from whichever controller is live.
    StateSections::Add("play", [] { return GameControll::StateSection(); });
    StateSections::Add("ball", [] { return BallControll::StateSection(); });
}

void StartOnLevel(int level) {
    gStartLevel = level;
}

}  // namespace PlayScene
