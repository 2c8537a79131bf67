// One builder per template, in the order of the pools. Every piece carries, besides its
// own collider, a child on the aim layer with the same shape: the aim line stops at it,
// and since that layer collides with nothing, it never touches a ball.
#include "playfield/PlayTemplates.h"

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/BallControll.h"
#include "playfield/BrokenControl.h"
#include "playfield/EffectStart.h"
#include "playfield/EffectTouch.h"
#include "playfield/InsideItemXoay.h"
#include "playfield/Item.h"
#include "playfield/ItemLaser.h"
#include "playfield/ItemPlusBall.h"
#include "playfield/ItemXoay.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/OffGameObject.h"
#include "playfield/PlayLayers.h"
#include "playfield/SquareRedpacketItem.h"

using namespace platform;

namespace PlayTemplates {
namespace {

// Drawing order in the world: pieces, their numbers, effects, the ball.
constexpr int kOrderPiece = 0;
constexpr int kOrderNumber = 1;
constexpr int kOrderEffect = 3;
constexpr int kOrderBall = 5;

constexpr float kHalf = kCell / 2;
constexpr float kBeamThickness = 0.5f;  // reaches the pieces of one row or column only
constexpr float kBeamLength = kBoardWidth;
// The area blast reaches the eight neighbours and no further.
constexpr float kAreaBlast = 3.0f;
constexpr float kBeamSeconds = 0.25f;
constexpr float kBlastSeconds = 0.3f;

GameObject* Make(const char* name, GameObject& holder, int layer = 0) {
    GameObject* object = GameObject::Create(name, &holder);
    object->SetLayer(layer);
    // Kept off: clones start off too, and nothing of a template ever runs.
    object->SetActive(false);
    return object;
}

SpriteRenderer* Sprite(GameObject& object, const char* sprite, Vec2 size, int order,
                       Color color = {1, 1, 1, 1}) {
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = size;
    renderer->sortingOrder = order;
    renderer->color = color;
    return renderer;
}

TextMesh* Number(GameObject& piece, Vec2 offset = {}) {
    GameObject* label = GameObject::Create("Text", &piece);
    label->transform().SetLocalPosition(Vec3(offset));
    auto* text = label->AddComponent<TextMesh>();
    text->characterHeight = 0.4f;
    text->bold = true;
    text->sortingOrder = kOrderNumber;
    return text;
}

// The aim line's stop, the same shape as the piece.
void AimStopBox(GameObject& piece, Vec2 size) {
    GameObject* stop = GameObject::Create("AimStop", &piece);
    stop->SetLayer(PlayLayers::kAimStop);
    stop->AddComponent<BoxCollider2D>()->SetSize(size);
}

void AimStopCircle(GameObject& piece, float radius) {
    GameObject* stop = GameObject::Create("AimStop", &piece);
    stop->SetLayer(PlayLayers::kAimStop);
    stop->AddComponent<CircleCollider2D>()->SetRadius(radius);
}

void AimStopPolygon(GameObject& piece, const std::vector<Vec2>& points) {
    GameObject* stop = GameObject::Create("AimStop", &piece);
    stop->SetLayer(PlayLayers::kAimStop);
    stop->AddComponent<PolygonCollider2D>()->SetPoints(points);
}

ClipRef Clip(const char* name, float length, std::vector<AnimationTrack> tracks) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->tracks = std::move(tracks);
    return clip;
}

// ---- Effects ----

// A white shape the size of the piece that grows and fades where a ball hit.
GameObject* HitFlash(GameObject& holder, const char* name, const char* sprite) {
    GameObject* flash = Make(name, holder);
    auto* renderer = Sprite(*flash, sprite, {kCell, kCell}, kOrderEffect);
    flash->AddComponent<EffectTouch>()->spriteRenderer = renderer;
    return flash;
}

GameObject* PlusBallEffect(GameObject& holder) {
    GameObject* effect = Make("effectPlusBall", holder);
    auto* renderer = Sprite(*effect, "plusball", {0.8f, 0.8f}, kOrderEffect);
    effect->AddComponent<EffectTouch>()->spriteRenderer = renderer;
    return effect;
}

// Four fragments fly apart and fade; the effect hides itself after its second.
GameObject* Broken(GameObject& holder) {
    GameObject* broken = Make("broken", holder);
    std::vector<AnimationTrack> tracks;
    const struct {
        const char* name;
        float dx, dy;
    } fragments[] = {{"Fragment1", -0.7f, 0.7f},
                     {"Fragment2", 0.7f, 0.7f},
                     {"Fragment3", -0.7f, -0.7f},
                     {"Fragment4", 0.7f, -0.7f}};
    for (const auto& f : fragments) {
        GameObject* fragment = GameObject::Create(f.name, broken);
        Sprite(*fragment, "square_white", {0.3f, 0.3f}, kOrderEffect, Color(1, 1, 1, 0.9f));
        tracks.push_back({f.name, AnimatedProperty::PositionX, {{0, 0}, {0.6f, f.dx}}});
        tracks.push_back({f.name, AnimatedProperty::PositionY, {{0, 0}, {0.6f, f.dy}}});
        tracks.push_back({f.name, AnimatedProperty::Rotation, {{0, 0}, {0.6f, 200}}});
        tracks.push_back({f.name, AnimatedProperty::Opacity, {{0, 0.9f}, {0.6f, 0}}});
    }
    auto* animator = broken->AddComponent<Animator>();
    animator->AddState(Clip("break", 0.6f, std::move(tracks)));
    auto* start = broken->AddComponent<EffectStart>();
    start->skeletonAnimation = animator;
    start->anim = "break";
    broken->AddComponent<BrokenControl>();
    return broken;
}

// A row (horizontal) or column beam; every square it covers takes one hit.
GameObject* LaserBeam(GameObject& holder, const char* name, bool horizontal) {
    GameObject* beam = Make(name, holder, PlayLayers::kBeam);
    const Vec2 size = horizontal ? Vec2{kBeamLength, kBeamThickness} : Vec2{kBeamThickness, kBeamLength};
    Sprite(*beam, "beam", horizontal ? Vec2{kBeamLength, 0.18f} : Vec2{0.18f, kBeamLength}, kOrderEffect);
    auto* trigger = beam->AddComponent<BoxCollider2D>();
    trigger->SetSize(size);
    trigger->SetIsTrigger(true);
    auto* off = beam->AddComponent<OffGameObject>();
    off->offTime = true;
    off->timeOff = kBeamSeconds;
    return beam;
}

// A bomb's blast; every piece it covers is destroyed outright.
GameObject* Blast(GameObject& holder, const char* name, Vec2 size) {
    GameObject* blast = Make(name, holder, PlayLayers::kBlast);
    Sprite(*blast, "blast", size, kOrderEffect, Color(1, 1, 1, 0.7f));
    auto* trigger = blast->AddComponent<BoxCollider2D>();
    trigger->SetSize(size - Vec2{0.05f, 0.05f});
    trigger->SetIsTrigger(true);
    auto* off = blast->AddComponent<OffGameObject>();
    off->offTime = true;
    off->timeOff = kBlastSeconds;
    return blast;
}

// ---- Board pieces ----

// A solid piece on the pieces' layer, coloured by its number.
GameObject* NumberedPiece(GameObject& holder, const char* name, Item*& item) {
    GameObject* piece = Make(name, holder, PlayLayers::kPiece);
    auto* renderer = Sprite(*piece, "square_red", {kCell, kCell}, kOrderPiece);
    item = piece->AddComponent<Item>();
    item->sprite = renderer;
    return piece;
}

GameObject* Square(GameObject& holder) {
    Item* item = nullptr;
    GameObject* square = NumberedPiece(holder, "square", item);
    square->AddComponent<BoxCollider2D>()->SetSize({kCell, kCell});
    item->text = Number(*square);
    AimStopBox(*square, {kCell, kCell});
    return square;
}

enum class Bomb { Row, Column, Cross, Area };

// A square with a bomb mark: bars along the row and/or column it clears, or a ring for
// the area bomb.
GameObject* BombSquare(GameObject& holder, const char* name, Bomb kind) {
    Item* item = nullptr;
    GameObject* square = NumberedPiece(holder, name, item);
    square->AddComponent<BoxCollider2D>()->SetSize({kCell, kCell});
    const Color mark(1, 1, 1, 0.55f);
    if (kind == Bomb::Row || kind == Bomb::Cross) {
        GameObject* bar = GameObject::Create("MarkRow", square);
        Sprite(*bar, "pixel", {kCell * 0.9f, 0.1f}, kOrderNumber, mark);
    }
    if (kind == Bomb::Column || kind == Bomb::Cross) {
        GameObject* bar = GameObject::Create("MarkColumn", square);
        Sprite(*bar, "pixel", {0.1f, kCell * 0.9f}, kOrderNumber, mark);
    }
    if (kind == Bomb::Area) {
        GameObject* ring = GameObject::Create("MarkArea", square);
        Sprite(*ring, "bomb_mark", {kCell * 0.8f, kCell * 0.8f}, kOrderNumber, mark);
    }
    item->horizontal = kind == Bomb::Row;
    item->vertical = kind == Bomb::Column;
    item->cross = kind == Bomb::Cross;
    item->square = kind == Bomb::Area;
    item->text = Number(*square);
    AimStopBox(*square, {kCell, kCell});
    return square;
}

enum class Corner { BottomLeft, BottomRight, TopLeft, TopRight };

// A right triangle filling half the cell, its right angle in `corner`.
GameObject* Triangle(GameObject& holder, const char* name, Corner corner) {
    Item* item = nullptr;
    GameObject* triangle = NumberedPiece(holder, name, item);
    const float h = kHalf;
    std::vector<Vec2> points;
    const char* prefix = "";
    Vec2 towards;  // the number sits in the fuller part of the cell
    switch (corner) {
        case Corner::BottomLeft:
            points = {{-h, -h}, {h, -h}, {-h, h}};
            prefix = "tgbl";
            towards = {-1, -1};
            item->effectTgbl = true;
            break;
        case Corner::BottomRight:
            points = {{-h, -h}, {h, -h}, {h, h}};
            prefix = "tgbr";
            towards = {1, -1};
            item->effectTgbr = true;
            break;
        case Corner::TopLeft:
            points = {{-h, -h}, {h, h}, {-h, h}};
            prefix = "tgtl";
            towards = {-1, 1};
            item->effectTgtl = true;
            break;
        case Corner::TopRight:
            points = {{h, -h}, {h, h}, {-h, h}};
            prefix = "tgtr";
            towards = {1, 1};
            item->effectTgtr = true;
            break;
    }
    triangle->AddComponent<PolygonCollider2D>()->SetPoints(points);
    item->effectSquare = false;
    item->UseSpriteSet(prefix);
    item->sprite->sprite = std::string(prefix) + "_red";
    item->text = Number(*triangle, towards * (kCell * 0.2f));
    item->text->characterHeight = 0.32f;
    AimStopPolygon(*triangle, points);
    return triangle;
}

enum class Beams { Row, Column, Cross };

// A laser: a trigger that fires its beams at every ball passing through.
GameObject* Laser(GameObject& holder, const char* name, Beams beams) {
    GameObject* laser = Make(name, holder);
    GameObject* look = GameObject::Create("Look", laser);
    Sprite(*look, "laser_item", {kCell * 0.8f, kCell * 0.8f}, kOrderPiece);
    if (beams == Beams::Column) look->transform().SetLocalRotation(90);
    if (beams == Beams::Cross) {
        GameObject* across = GameObject::Create("Across", look);
        across->transform().SetLocalRotation(90);
        Sprite(*across, "laser_item", {kCell * 0.8f, kCell * 0.8f}, kOrderPiece);
    }
    auto* trigger = laser->AddComponent<BoxCollider2D>();
    trigger->SetSize({kCell * 0.7f, kCell * 0.7f});
    trigger->SetIsTrigger(true);
    auto* animator = laser->AddComponent<Animator>();
    animator->AddState(
        Clip("lazerCross", 0.3f, {{"Look", AnimatedProperty::Scale, {{0, 1}, {0.12f, 1.3f}, {0.3f, 1}}}}));
    auto* item = laser->AddComponent<ItemLaser>();
    item->anim = animator;
    item->horizontal = beams == Beams::Row;
    item->vertical = beams == Beams::Column;
    item->cross = beams == Beams::Cross;
    AimStopBox(*laser, {kCell * 0.7f, kCell * 0.7f});
    return laser;
}

// The rotating item: a spinning part and a deflector that flings balls upward.
GameObject* Xoay(GameObject& holder) {
    GameObject* xoay = Make("xoay", holder);
    auto* trigger = xoay->AddComponent<CircleCollider2D>();
    trigger->SetRadius(kHalf * 0.9f);
    trigger->SetIsTrigger(true);
    xoay->AddComponent<ItemXoay>();
    GameObject* spin = GameObject::Create("Spin", xoay);
    Sprite(*spin, "xoay", {kCell, kCell}, kOrderPiece);
    spin->AddComponent<InsideItemXoay>();
    GameObject* deflector = GameObject::Create("Deflector", xoay);
    deflector->SetLayer(PlayLayers::kDeflector);
    auto* fling = deflector->AddComponent<CircleCollider2D>();
    fling->SetRadius(kHalf * 0.6f);
    fling->SetIsTrigger(true);
    AimStopCircle(*xoay, kHalf * 0.9f);
    return xoay;
}

GameObject* PlusBall(GameObject& holder) {
    GameObject* plus = Make("plusBall", holder);
    Sprite(*plus, "plusball", {0.7f, 0.7f}, kOrderPiece);
    auto* trigger = plus->AddComponent<CircleCollider2D>();
    trigger->SetRadius(0.35f);
    trigger->SetIsTrigger(true);
    plus->AddComponent<ItemPlusBall>();
    AimStopCircle(*plus, 0.35f);
    return plus;
}

GameObject* RedpacketSquare(GameObject& holder) {
    GameObject* square = Make("redpacket", holder);
    Sprite(*square, "redpacket", {kCell, kCell}, kOrderPiece);
    square->AddComponent<BoxCollider2D>()->SetSize({kCell, kCell});
    auto* item = square->AddComponent<SquareRedpacketItem>();
    item->text = Number(*square, {0, -0.22f});
    item->text->characterHeight = 0.3f;
    AimStopBox(*square, {kCell, kCell});
    return square;
}

// ---- The ball ----

GameObject* Ball(GameObject& holder, const std::shared_ptr<PhysicsMaterial2D>& material) {
    GameObject* ball = Make("ball", holder, PlayLayers::kBall);
    ball->AddComponent<Rigidbody2D>(BodyType::Dynamic)->SetBallBody(true);
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->SetRadius(kBallRadius);
    circle->SetMaterial(material);
    Sprite(*ball, "ball", {2 * kBallRadius, 2 * kBallRadius}, kOrderBall);
    GameObject* fire = GameObject::Create("Fire", ball);
    Sprite(*fire, "glow", {0.5f, 0.5f}, kOrderBall - 1, Color::Rgb(0xff7a2a, 0.9f));
    fire->SetActive(false);
    auto* control = ball->AddComponent<BallControll>();
    control->effect = fire;
    return ball;
}

}  // namespace

void Build(ObjectPoolerManager& pools, GameObject& holder,
           const std::shared_ptr<PhysicsMaterial2D>& ballMaterial) {
    pools.effectTouchTgtrPrefab = HitFlash(holder, "effectTouchTgtr", "tgtr_white");
    pools.effectTouchTgtlPrefab = HitFlash(holder, "effectTouchTgtl", "tgtl_white");
    pools.effectTouchTgbtPrefab = HitFlash(holder, "effectTouchTgbr", "tgbr_white");
    pools.effectTouchTgblPrefab = HitFlash(holder, "effectTouchTgbl", "tgbl_white");
    pools.effectTouchSquarePrefab = HitFlash(holder, "effectTouchSquare", "square_white");
    pools.effectPlusBallPrefab = PlusBallEffect(holder);
    pools.brokenPrefab = Broken(holder);
    pools.effectLazerVerticalPrefab = LaserBeam(holder, "effectLazerVertical", false);
    pools.effectLazerHorizontalPrefab = LaserBeam(holder, "effectLazerHorizontal", true);
    pools.effectBoomSquarePrefab = Blast(holder, "effectBoomSquare", {kAreaBlast, kAreaBlast});
    pools.effectBoomVerticalPrefab = Blast(holder, "effectBoomVertical", {kBeamThickness, kBeamLength});
    pools.effectBoomHorizontalPrefab = Blast(holder, "effectBoomHorizontal", {kBeamLength, kBeamThickness});
    pools.xoayPrefab = Xoay(holder);
    pools.plusBallPrefab = PlusBall(holder);
    pools.laserCrossPrefab = Laser(holder, "laserCross", Beams::Cross);
    pools.laserVerticalPrefab = Laser(holder, "laserVertical", Beams::Column);
    pools.laserHorizontalPrefab = Laser(holder, "laserHorizontal", Beams::Row);
    pools.squarePrefab = Square(holder);
    pools.ballPrefab = Ball(holder, ballMaterial);
    pools.triangleBottomLeftPrefab = Triangle(holder, "triangleBottomLeft", Corner::BottomLeft);
    pools.triagleBottomRightPrefab = Triangle(holder, "triagleBottomRight", Corner::BottomRight);
    pools.triagleTopLeftPrefab = Triangle(holder, "triagleTopLeft", Corner::TopLeft);
    pools.triagleTopRightPrefab = Triangle(holder, "triagleTopRight", Corner::TopRight);
    pools.squareHorizontalBomPrefab = BombSquare(holder, "squareHorizontalBom", Bomb::Row);
    pools.squareVerticalBomPrefab = BombSquare(holder, "squareVerticalBom", Bomb::Column);
    pools.squareCrossBomPrefab = BombSquare(holder, "squareCrossBom", Bomb::Cross);
    pools.squareSquareBomPrefab = BombSquare(holder, "squareSquareBom", Bomb::Area);
    pools.redpacketPrefab = RedpacketSquare(holder);
}

}  // namespace PlayTemplates
