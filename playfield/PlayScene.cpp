// The play scene, top to bottom as it stands on screen: the HUD's top band, the top wall,
// the side walls, the board (controller, scan area, touch area, pool holder), the danger
// zone over the bottom row, the loss line and the removers under it, the launch line with
// its ball images and aim line, the bomb's blast over the bottom rows, the bottom, and the
// HUD's bottom band.
//
// World layout (orthographic size 8.9, the board centred on x = 0): cells on a 1.05 pitch,
// row 0 at y = -3.61 and row 8 at 4.79, so the board's middle is the column blasts' 0.59;
// the launch line is y = -5.445.
#include "playfield/PlayScene.h"

#include <memory>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/StateSections.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/WorldTouchArea.h"
#include "playfield/BallControll.h"
#include "playfield/CheckGameEndFail.h"
#include "playfield/ControlContinue.h"
#include "playfield/ControlEndgame.h"
#include "playfield/Dangreous.h"
#include "playfield/GameControll.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/OffGameObject.h"
#include "playfield/PlayHud.h"
#include "playfield/PlayLayers.h"
#include "playfield/PlayTemplates.h"
#include "playfield/WallControl.h"
#include "shell/BackDeviceGame.h"

using namespace platform;
using PlayTemplates::kBoardWidth;
using PlayTemplates::kPitch;

namespace PlayScene {
namespace {

// Layers of the scene's own fixtures.
constexpr int kWallLayer = 8;
// Zones that watch the pieces and must not see the balls.
constexpr int kZoneLayer = 11;

constexpr float kOrthographicSize = 8.9f;
constexpr float kXstart = 4.2f;
constexpr float kYstart = -3.61f;
constexpr float kSpace = 0.05f;
constexpr float kBoardMiddleY = kYstart + 4 * kPitch;  // 0.59
constexpr float kLaunchY = -5.445f;
constexpr float kWallThickness = 0.3f;
constexpr float kWallInner = 4.75f;  // x of the side walls' inner faces
constexpr float kTopInner = 5.3f;    // y of the top wall's inner face
constexpr float kBottomTop =
    -5.575f;  // y of the bottom's upper face: clear of a ball on the launch line (skin included)
const Color kWallColour = Color::Rgb(0x3a4066);

// ---- Set-up ----

// Balls never touch balls; the aim layer touches nothing (rays find it all the same);
// the zones and removers watch pieces, not balls.
void PhysicsLayers() {
    Physics2D::IgnoreLayerCollision(PlayLayers::kBall, PlayLayers::kBall);
    for (int layer = 0; layer < 32; ++layer) Physics2D::IgnoreLayerCollision(PlayLayers::kAimStop, layer);
    Physics2D::IgnoreLayerCollision(kZoneLayer, PlayLayers::kBall);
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
    GameObject* camera = GameObject::Create("Main Camera");
    auto* c = camera->AddComponent<Camera>();
    c->orthographicSize = kOrthographicSize;
    c->background = Color::Rgb(0x14161f);
}

// ---- Walls ----

// A wall that flickers when a ball hits it; its child stops the aim line.
GameObject* Wall(const char* name, Vec2 at, Vec2 size) {
    GameObject* wall = GameObject::Create(name);
    wall->SetLayer(kWallLayer);
    wall->transform().SetPosition(at);
    wall->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* sprite = wall->AddComponent<SpriteRenderer>();
    sprite->sprite = "pixel";
    sprite->size = size;
    sprite->color = kWallColour;
    auto* animator = wall->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "wallFlicker";
    clip->length = 0.2f;
    clip->Track("", AnimatedProperty::Opacity, {{0, 1}, {0.05f, 0.35f}, {0.2f, 1}});
    animator->AddState(clip);
    wall->AddComponent<WallControl>()->anim = animator;
    GameObject* stop = GameObject::Create("AimStop", wall);
    stop->SetLayer(PlayLayers::kAimStop);
    stop->AddComponent<BoxCollider2D>()->SetSize(size);
    return wall;
}

void TopWall() {
    Wall("WallTop", {0, kTopInner + kWallThickness / 2},
         {2 * kWallInner + 2 * kWallThickness, kWallThickness});
}

void SideWalls() {
    const float bottom = kBottomTop - kWallThickness;
    const float top = kTopInner + kWallThickness;
    const Vec2 size{kWallThickness, top - bottom};
    const float y = (top + bottom) / 2;
    Wall("WallLeft", {-kWallInner - kWallThickness / 2, y}, size);
    Wall("WallRight", {kWallInner + kWallThickness / 2, y}, size);
}

// ---- The board ----

GameControll* Controller() {
    GameObject* object = GameObject::Create("GameControll");
    object->transform().SetPosition({0, kBoardMiddleY});
    auto* controller = object->AddComponent<GameControll>();
    controller->Xstart = kXstart;
    controller->Ystart = kYstart;
    controller->Xspace = kSpace;
    controller->Yspace = kSpace;
    controller->layerWall = 1u << kWallLayer;
    // The board scan reads only its size; it must never collide. It reaches one row past
    // the board each way (the scan is centred on the controller): a square that came down
    // onto the loss line still counts as on the board, so the advance stops there while
    // the revive is offered instead of carrying it on into the remover.
    GameObject* scan = GameObject::Create("BoxCheckAll", object);
    auto* box = scan->AddComponent<BoxCollider2D>();
    box->SetSize({kBoardWidth - 0.05f, 11 * kPitch - 0.05f});
    box->SetEnabled(false);
    controller->boxCheckAll = box;
    return controller;
}

// The board takes the pointer wherever no HUD control does, down to the launch line.
void TouchArea(GameControll& controller) {
    GameObject* object = GameObject::Create("TouchArea");
    const float top = kTopInner;
    const float bottom = kBottomTop - 0.35f;
    object->transform().SetPosition({0, (top + bottom) / 2});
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
    GameObject* holder = GameObject::Create("ObjectPooling");
    GameObject* templates = GameObject::Create("Templates", holder);
    templates->SetActive(false);
    auto* pools = holder->AddComponent<ObjectPoolerManager>();
    PlayTemplates::Build(*pools, *templates, ballMaterial);
    return ballMaterial;
}

// ---- Under the board ----

// Shows the warning when a piece enters the bottom row. The controller switches the
// warning off at each volley and the zone itself back on after a revive.
void DangerZone(GameControll& controller) {
    GameObject* zone = GameObject::Create("DangerZone");
    zone->SetLayer(kZoneLayer);
    zone->transform().SetPosition({0, kYstart});
    auto* trigger = zone->AddComponent<BoxCollider2D>();
    trigger->SetSize({kBoardWidth - 0.1f, PlayTemplates::kCell - 0.1f});
    trigger->SetIsTrigger(true);
    GameObject* warning = GameObject::Create("Dangreous", zone);
    auto* band = warning->AddComponent<SpriteRenderer>();
    band->sprite = "pixel";
    band->size = {2 * kWallInner, kPitch};
    band->color = Color::Rgb(0xf0465a, 0.25f);
    band->sortingOrder = -1;
    warning->SetActive(false);
    zone->AddComponent<Dangreous>()->showAnim = warning;
    controller.dangreous = warning;
}

// One row under the board: where a piece arriving ends the level (its behaviour joins
// with the level end), and where items leave the board.
void LossLine(GameControll& controller) {
    const float y = kYstart - kPitch;
    GameObject* loss = GameObject::Create("CheckGameEndFail");
    loss->SetLayer(kZoneLayer);
    loss->transform().SetPosition({0, y});
    auto* trigger = loss->AddComponent<BoxCollider2D>();
    trigger->SetSize({kBoardWidth - 0.1f, 0.5f});
    trigger->SetIsTrigger(true);
    auto* check = loss->AddComponent<CheckGameEndFail>();
    check->panelContinue = controller.panelContinue;
    check->panelEndgame = controller.panelEndgame;
    check->dangreous = controller.dangreous;

    GameObject* items = GameObject::Create("ItemRemover");
    items->SetLayer(PlayLayers::kItemRemoval);
    items->transform().SetPosition({0, y});
    auto* remover = items->AddComponent<BoxCollider2D>();
    remover->SetSize({kBoardWidth - 0.1f, 0.5f});
    remover->SetIsTrigger(true);
}

// Two rows under the board, across the launch line: whatever still comes down this far
// (a reward square, after a revive) leaves before it can sit among the landed balls.
void Remover() {
    GameObject* remover = GameObject::Create("Remover");
    remover->SetLayer(PlayLayers::kRemoval);
    remover->transform().SetPosition({0, kYstart - 2 * kPitch});
    auto* trigger = remover->AddComponent<BoxCollider2D>();
    trigger->SetSize({kBoardWidth - 0.1f, 0.5f});
    trigger->SetIsTrigger(true);
}

// ---- The launch line ----

// A ball image with its fire glow and its "x" count beside it.
GameObject* BallImage(const char* name, const char* label, Ref<GameObject>& glow, Ref<TextMesh>& count) {
    GameObject* image = GameObject::Create(name);
    image->transform().SetPosition({0, kLaunchY});
    auto* sprite = image->AddComponent<SpriteRenderer>();
    sprite->sprite = "ball";
    sprite->size = {2 * PlayTemplates::kBallRadius, 2 * PlayTemplates::kBallRadius};
    sprite->sortingOrder = 6;
    GameObject* fire = GameObject::Create("Glow", image);
    auto* fireSprite = fire->AddComponent<SpriteRenderer>();
    fireSprite->sprite = "glow";
    fireSprite->size = {0.55f, 0.55f};
    fireSprite->color = Color::Rgb(0xff7a2a, 0.9f);
    fireSprite->sortingOrder = 5;
    fire->SetActive(false);
    glow = fire;
    GameObject* text = GameObject::Create(label, image);
    text->transform().SetLocalPosition({0, -0.32f});
    auto* mesh = text->AddComponent<TextMesh>();
    mesh->characterHeight = 0.3f;
    mesh->sortingOrder = 6;
    auto* animator = text->AddComponent<Animator>();
    auto pulse = std::make_shared<AnimationClip>();
    pulse->name = GameControll::kPulseState;
    pulse->length = 0.6f;
    pulse->Track("", AnimatedProperty::Scale, {{0, 1}, {0.3f, 2}, {0.6f, 1}});
    animator->AddState(pulse);
    count = mesh;
    return image;
}

void LaunchLine(GameControll& controller) {
    controller.ballImageStart = BallImage("BallImageStart", "TxtSllBallStart",
                                          controller.ballImageStartEffect, controller.txtSllBallStart);
    GameObject* end =
        BallImage("BallImageEnd", "TxtSllBallEnd", controller.ballImageEndEffect, controller.txtSllBallEnd);
    end->SetActive(false);
    controller.ballImageEnd = end;

    GameObject* marker = GameObject::Create("BallDim");
    auto* dim = marker->AddComponent<SpriteRenderer>();
    dim->sprite = "ball";
    dim->size = {2 * PlayTemplates::kBallRadius, 2 * PlayTemplates::kBallRadius};
    dim->color = Color(1, 1, 1, 0.5f);
    dim->sortingOrder = 4;
    marker->SetActive(false);
    controller.ballDim = marker;

    Ref<LineRenderer>* lines[] = {&controller.lineRenderer1, &controller.lineRenderer2};
    const char* names[] = {"AimLine1", "AimLine2"};
    for (int i = 0; i < 2; ++i) {
        GameObject* object = GameObject::Create(names[i]);
        auto* line = object->AddComponent<LineRenderer>();
        line->width = 0.06f;
        line->dash = 0.18f;
        line->color = Color(1, 1, 1, i == 0 ? 0.8f : 0.45f);
        line->sortingOrder = 4;
        line->SetEnabled(false);
        *lines[i] = line;
    }
}

// The bomb prop: a blast over the bottom three rows of the board (rows 0 to 2), on the
// removal layer, so every square, reward square and item there vanishes without score.
// The bomb switches it on with its children; it hides itself before the turn it causes
// ends (0.66 s after the blast), so the board advance never carries pieces into it.
void ReviveBoom(GameControll& controller) {
    GameObject* boom = GameObject::Create("ReviveBoom");
    boom->SetLayer(PlayLayers::kRemoval);
    boom->transform().SetPosition({0, kYstart + kPitch});
    auto* area = boom->AddComponent<BoxCollider2D>();
    area->SetSize({kBoardWidth - 0.1f, 3 * kPitch - 0.1f});
    area->SetIsTrigger(true);
    auto* off = boom->AddComponent<OffGameObject>();
    off->offTime = true;
    off->timeOff = 0.5f;
    GameObject* flash = GameObject::Create("Blast", boom);
    auto* sprite = flash->AddComponent<SpriteRenderer>();
    sprite->sprite = "blast";
    sprite->size = {kBoardWidth, 3 * kPitch};
    sprite->color = Color::Rgb(0xffa040, 0.8f);
    sprite->sortingOrder = 7;
    flash->SetActive(false);
    boom->SetActive(false);
    controller.reviveBoomObj = boom;
}

// The back key acts on whatever the play scene shows.
void BackKey(GameControll& controller) {
    auto* back = GameObject::Create("BackDeviceGame")->AddComponent<BackDeviceGame>();
    back->gameControll = &controller;
    if (controller.panelEndgame)
        back->controlEndgame = controller.panelEndgame->GetComponent<ControlEndgame>();
    if (controller.panelContinue)
        back->controlContinue = controller.panelContinue->GetComponent<ControlContinue>();
}

void Bottom() {
    GameObject* bottom = GameObject::Create("Bottom");
    bottom->SetTag("bottom");
    bottom->SetLayer(kWallLayer);
    const Vec2 size{2 * kWallInner, kWallThickness};
    bottom->transform().SetPosition({0, kBottomTop - kWallThickness / 2});
    bottom->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* sprite = bottom->AddComponent<SpriteRenderer>();
    sprite->sprite = "pixel";
    sprite->size = {size.x, 0.04f};
    sprite->color = kWallColour;
    GameObject* stop = GameObject::Create("AimStop", bottom);
    stop->SetLayer(PlayLayers::kAimStop);
    stop->AddComponent<BoxCollider2D>()->SetSize(size);
}

}  // namespace

void BuildContent(Scene&) {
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
