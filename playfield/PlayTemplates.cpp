// One builder per template, in the order of the pools. Every piece carries, besides its
// own collider, a child on the aim layer with the same shape: the aim line stops at it,
// and since that layer collides with nothing, it never touches a ball.
#include "playfield/PlayTemplates.h"

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectDef.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/SpriteDef.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/ColliderDef.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/BallControll.h"
#include "playfield/BallTrail.h"
#include "playfield/BoardShake.h"
#include "playfield/BreakBurst.h"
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
#include "playfield/PlayColours.h"
#include "playfield/PlayLayers.h"
#include "playfield/SquareRedpacketItem.h"

using namespace platform;

namespace PlayTemplates {
namespace {

// Drawing order in the world: pieces, their numbers, effects, the ball.
constexpr int kOrderPiece = 0;
constexpr int kOrderNumber = 1;
constexpr int kOrderEffect = 3;
// The gap below this is used: the ball's fire glow is drawn at kOrderBall - 1 = 4, above the
// effects at 3 and under the ball at 5.
constexpr int kOrderBall = 5;

constexpr float kHalf = kCell / 2;
constexpr float kBeamThickness = 0.5f;  // reaches the pieces of one row or column only
// One length serves rows and columns alike, so a column beam is as tall as the board is wide.
constexpr float kBeamLength = kBoardWidth;
// The area blast reaches the eight neighbours and no further.
constexpr float kAreaBlast = 3.0f;
constexpr float kBeamSeconds = 0.25f;
constexpr float kBlastSeconds = 0.3f;

// A template: kept off, so its clones start off too, and nothing of a template ever runs.
GameObject* Make(const char* name, GameObject& holder, int layer = 0) {
    // The layer is 0 unless the builder names one. Builders put further parts under the object
    // with Child, and those parts are built active: they stay off through this inactive root and
    // show once a clone is switched on.
    return MakeObject(name, {.layer = layer, .active = false}, &holder);
}

// The definition's position and rotation are relative to the parent, so parts keep their place
// wherever a clone is put.
GameObject* Child(const char* name, GameObject& parent, ObjectDef def = {}) {
    return MakeObject(name, def, &parent);
}

// The number on a piece, in the colour its fill gives it (Item::SetColor).
TextMesh* Number(GameObject& piece, Vec2 offset = {}, float height = 0.4f) {
    // The label is an object of its own because it needs an offset from the piece's centre, and it
    // draws at kOrderNumber so that the piece's fill cannot cover it.
    GameObject* label = Child("Text", piece, {.at = offset});
    return AddTextMesh(*label, {.height = height, .bold = true, .order = kOrderNumber});
}

// The aim line's stop, the same shape as the piece.
template <class Shape>
void AimStop(GameObject& piece, const Shape& shape) {
    // The child has no offset, so its outline lies exactly on the piece's. The shape is passed on
    // as given: builders whose own collider is a trigger must hand over a definition without
    // isTrigger, as Laser, Xoay and PlusBall do, or the stop would become a trigger too.
    AddCollider(*Child("AimStop", piece, {.layer = PlayLayers::kAimStop}), shape);
}

const BoxColliderDef kCellBox{.size = {kCell, kCell}};

// Takes the tracks by value and moves them into the clip, so a caller can pass a braced list or
// give up its own vector. Tracks name the child they drive, and that name must match the one given
// to Child.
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
    auto* renderer = AddSprite(*flash, {.sprite = sprite, .size = {kCell, kCell}, .order = kOrderEffect});
    // The effect component works on the renderer of its own object, so the pointer is set here
    // while both are at hand.
    flash->AddComponent<EffectTouch>()->spriteRenderer = renderer;
    return flash;
}

GameObject* PlusBallEffect(GameObject& holder) {
    GameObject* effect = Make("effectPlusBall", holder);
    // Slightly larger than the 0.7 sprite of the PlusBall item, so the effect shows around the
    // spot where the item was.
    auto* renderer = AddSprite(*effect, {.sprite = "plusball", .size = {0.8f, 0.8f}, .order = kOrderEffect});
    effect->AddComponent<EffectTouch>()->spriteRenderer = renderer;
    return effect;
}

// A break: chips of the piece's colour fly out and fall (BreakBurst, which tints them with
// the piece's colour) and a ring swells where it stood (the clip); the effect hides itself
// after its second.
GameObject* Broken(GameObject& holder) {
    GameObject* broken = Make("broken", holder);
    auto* burst = broken->AddComponent<BreakBurst>();
    GameObject* ring = Child("Ring", *broken);
    burst->ring = AddSprite(*ring, {.sprite = "ring", .size = {kCell, kCell}, .order = kOrderEffect});
    for (int i = 0; i < BreakBurst::kChips; ++i) {
        const std::string name = "Chip" + std::to_string(i + 1);
        // Two sizes, so the burst does not look stamped.
        const float side = i % 2 ? 0.2f : 0.3f;
        burst->chips[size_t(i)] = AddSprite(*Child(name.c_str(), *broken),
                                            {.sprite = "chip", .size = {side, side}, .order = kOrderEffect});
    }
    auto* animator = broken->AddComponent<Animator>();
    animator->AddState(Clip("break", BreakBurst::kRingSeconds,
                            {{"Ring", AnimatedProperty::Scale, {{0, 0.6f}, {0.12f, 1.3f}, {0.3f, 1.7f}}},
                             {"Ring", AnimatedProperty::Opacity, {{0, 0.9f}, {0.3f, 0}}}}));
    auto* start = broken->AddComponent<EffectStart>();
    start->skeletonAnimation = animator;
    start->anim = "break";
    broken->AddComponent<BrokenControl>();
    return broken;
}

// Plays `clip` from its start each time the object is shown (EffectStart hides it after
// its two seconds at the latest; the effects here hide themselves sooner).
void PlaysOnShow(GameObject& object, ClipRef clip) {
    auto* animator = object.AddComponent<Animator>();
    const std::string state = clip->name;
    animator->AddState(std::move(clip));
    auto* start = object.AddComponent<EffectStart>();
    start->skeletonAnimation = animator;
    start->anim = state;
}

// Hides its object after `seconds`.
void HidesAfter(GameObject& object, float seconds) {
    // Both fields are needed: the flag chooses hiding by time and the other gives the delay in
    // seconds. LaserBeam and Blast use this so that a beam or blast does not stay on the board.
    auto* off = object.AddComponent<OffGameObject>();
    off->offTime = true;
    off->timeOff = seconds;
}

// A row (horizontal) or column beam; every square it covers takes one hit. Its look, a
// child, flares across the beam and narrows away (the trigger keeps its size).
GameObject* LaserBeam(GameObject& holder, const char* name, bool horizontal) {
    GameObject* beam = Make(name, holder, PlayLayers::kBeam);
    const Vec2 reach = horizontal ? Vec2{kBeamLength, kBeamThickness} : Vec2{kBeamThickness, kBeamLength};
    const Vec2 look = horizontal ? Vec2{kBeamLength, 0.18f} : Vec2{0.18f, kBeamLength};
    AddSprite(*Child("Look", *beam), {.sprite = "beam", .size = look, .order = kOrderEffect});
    AddSprite(*Child("Core", *beam),
              {.sprite = "pixel",
               .size = horizontal ? Vec2{kBeamLength, 0.05f} : Vec2{0.05f, kBeamLength},
               .color = {1, 1, 1, 0.9f},
               .order = kOrderEffect});
    AddCollider(*beam, BoxColliderDef{.size = reach, .isTrigger = true});
    const AnimatedProperty across = horizontal ? AnimatedProperty::ScaleY : AnimatedProperty::ScaleX;
    PlaysOnShow(*beam, Clip("beam", kBeamSeconds,
                            {{"Look", across, {{0, 0.4f}, {0.05f, 1.8f}, {kBeamSeconds, 0.3f}}},
                             {"Look", AnimatedProperty::Opacity, {{0, 1}, {kBeamSeconds, 0.2f}}},
                             {"Core", AnimatedProperty::Opacity, {{0, 1}, {kBeamSeconds, 0}}}}));
    HidesAfter(*beam, kBeamSeconds);
    return beam;
}

enum class Reach { Row, Column, Area };

// A bomb's blast; every piece it covers is destroyed outright. It shows its reach: a row or
// column blast flares along its line, an area blast throws a shockwave ring out to its
// edge; and the board shakes. The look is children, so the trigger keeps its size.
GameObject* Blast(GameObject& holder, const char* name, Vec2 size, Reach reach) {
    GameObject* blast = Make(name, holder, PlayLayers::kBlast);
    AddSprite(*Child("Look", *blast),
              {.sprite = "blast", .size = size, .color = {1, 1, 1, 0.7f}, .order = kOrderEffect});
    AddCollider(*blast, BoxColliderDef{.size = size - Vec2{0.05f, 0.05f}, .isTrigger = true});
    std::vector<AnimationTrack> tracks = {{"Look", AnimatedProperty::Opacity, {{0, 1}, {kBlastSeconds, 0}}}};
    if (reach == Reach::Area) {
        AddSprite(
            *Child("Wave", *blast),
            {.sprite = "ring", .size = size * 1.15f, .color = Color::Rgb(0xffe08a), .order = kOrderEffect});
        tracks.push_back({"Wave", AnimatedProperty::Scale, {{0, 0.25f}, {kBlastSeconds, 1}}});
        tracks.push_back({"Wave", AnimatedProperty::Opacity, {{0, 1}, {kBlastSeconds, 0}}});
        tracks.push_back({"Look", AnimatedProperty::Scale, {{0, 0.4f}, {0.1f, 1}}});
    } else {
        const AnimatedProperty across =
            reach == Reach::Row ? AnimatedProperty::ScaleY : AnimatedProperty::ScaleX;
        tracks.push_back({"Look", across, {{0, 0.3f}, {0.06f, 1.6f}, {kBlastSeconds, 0.4f}}});
    }
    PlaysOnShow(*blast, Clip("blast", kBlastSeconds, std::move(tracks)));
    blast->AddComponent<ShakeOnShow>();
    HidesAfter(*blast, kBlastSeconds);
    return blast;
}

// ---- Board pieces ----

// A solid piece on the pieces' layer, coloured by its number.
GameObject* NumberedPiece(GameObject& holder, const char* name, Item*& item) {
    // Builds only what squares, bombs and triangles share. The caller gets the Item back through
    // the reference and must still add the collider, the number and the aim stop, because those
    // depend on the shape.
    GameObject* piece = Make(name, holder, PlayLayers::kPiece);
    auto* renderer =
        AddSprite(*piece, {.sprite = "square_red", .size = {kCell, kCell}, .order = kOrderPiece});
    item = piece->AddComponent<Item>();
    // The Item recolours the piece through this renderer; the red sprite given above is just the
    // starting look.
    item->sprite = renderer;
    return piece;
}

GameObject* Square(GameObject& holder) {
    Item* item = nullptr;
    GameObject* square = NumberedPiece(holder, "square", item);
    AddCollider(*square, kCellBox);
    // The Item needs the label to show its count, so it is handed over here rather than looked up
    // by name.
    item->text = Number(*square);
    AimStop(*square, kCellBox);
    return square;
}

// The kind decides two things in BombSquare that must agree: the marks the player sees and the
// flag that Item acts on.
enum class Bomb { Row, Column, Cross, Area };

// A square with a bomb mark at its rim, clear of the number: notches at the ends of the
// row and/or column it clears, or in its four corners for the area bomb.
GameObject* BombSquare(GameObject& holder, const char* name, Bomb kind) {
    Item* item = nullptr;
    GameObject* square = NumberedPiece(holder, name, item);
    AddCollider(*square, kCellBox);
    const Color mark(PlayColours::kInk.r, PlayColours::kInk.g, PlayColours::kInk.b, 0.6f);
    // A row notch is 0.1 wide, so its outer side ends at kHalf - 0.08 + 0.05 = kHalf - 0.03, still
    // inside the cell. A corner mark of 0.14 ends at kHalf - 0.01.
    constexpr float kEdge = kHalf - 0.08f;  // a notch's centre, just inside the rim
    const auto notch = [&](const char* notchName, Vec2 at, Vec2 size) {
        AddSprite(*Child(notchName, *square, {.at = at}),
                  {.sprite = "pixel", .size = size, .color = mark, .order = kOrderNumber});
    };
    // Cross passes this test and the next one, so it gets all four notches without a case of its
    // own.
    if (kind == Bomb::Row || kind == Bomb::Cross) {
        notch("MarkRowLeft", {-kEdge, 0}, {0.1f, 0.3f});
        notch("MarkRowRight", {kEdge, 0}, {0.1f, 0.3f});
    }
    if (kind == Bomb::Column || kind == Bomb::Cross) {
        notch("MarkColumnTop", {0, kEdge}, {0.3f, 0.1f});
        notch("MarkColumnBottom", {0, -kEdge}, {0.3f, 0.1f});
    }
    if (kind == Bomb::Area) {
        const char* corners[] = {"MarkAreaTopLeft", "MarkAreaTopRight", "MarkAreaBottomLeft",
                                 "MarkAreaBottomRight"};
        // Odd indices go right and the first two go up, which follows the order of the names: 0 is
        // top left, 1 top right, 2 bottom left and 3 bottom right.
        for (int i = 0; i < 4; ++i)
            notch(corners[i], {i % 2 ? kEdge : -kEdge, i < 2 ? kEdge : -kEdge}, {0.14f, 0.14f});
    }
    // Exactly one of these four flags comes out true, since each compares the same kind with a
    // different value.
    item->horizontal = kind == Bomb::Row;
    item->vertical = kind == Bomb::Column;
    item->cross = kind == Bomb::Cross;
    item->square = kind == Bomb::Area;
    item->text = Number(*square);
    AimStop(*square, kCellBox);
    return square;
}

enum class Corner { BottomLeft, BottomRight, TopLeft, TopRight };

// A right triangle filling half the cell, its right angle in `corner`.
GameObject* Triangle(GameObject& holder, const char* name, Corner corner) {
    // The corner picks the outline, the sprite set, the place of the number and the hit effect
    // together in one switch, so a new corner needs all of them.
    Item* item = nullptr;
    GameObject* triangle = NumberedPiece(holder, name, item);
    const float h = kHalf;
    std::vector<Vec2> points;
    const char* prefix = "";
    Vec2 towards;  // the number sits in the fuller part of the cell
    // Each outline lists its three points counter-clockwise. For BottomLeft they are (-h, -h), (h,
    // -h) and (-h, h), with the right angle at the first; keep the same winding when changing a
    // case.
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
    // The same definition feeds the collider and the aim stop below, so the aim line ends on the
    // slanted side exactly where a ball would bounce.
    const PolygonColliderDef shape{.points = points};
    AddCollider(*triangle, shape);
    // Squares leave this flag at its default. A triangle clears it because the switch has already
    // set the flag for its own corner.
    item->effectSquare = false;
    item->UseSpriteSet(prefix);
    // NumberedPiece gave the renderer a square picture, so it is replaced with the triangle's: the
    // prefix "tgbl" gives "tgbl_red".
    item->sprite->sprite = std::string(prefix) + "_red";
    // For BottomLeft the offset is (-0.2, -0.2) times kCell, close to the triangle's centre of
    // mass at a sixth of the cell from the middle on each axis. The text is 0.32 high instead of
    // 0.4 because there is less room.
    item->text = Number(*triangle, towards * (kCell * 0.2f), 0.32f);
    AimStop(*triangle, shape);
    return triangle;
}

enum class Beams { Row, Column, Cross };

// A laser: a trigger that fires its beams at every ball passing through.
GameObject* Laser(GameObject& holder, const char* name, Beams beams) {
    GameObject* laser = Make(name, holder);
    const SpriteDef look{.sprite = "laser_item", .size = {kCell * 0.8f, kCell * 0.8f}, .order = kOrderPiece};
    // The picture sits on a child so that turning it for a column, and the pulse below, leave the
    // root's trigger and aim stop as they are.
    GameObject* body = Child("Look", *laser, {.rotation = beams == Beams::Column ? 90.0f : 0.0f});
    AddSprite(*body, look);
    // The second bar hangs under the first, not under the laser, so the pulse on "Look" scales
    // both together.
    if (beams == Beams::Cross) AddSprite(*Child("Across", *body, {.rotation = 90}), look);
    const BoxColliderDef reach{.size = {kCell * 0.7f, kCell * 0.7f}, .isTrigger = true};
    AddCollider(*laser, reach);
    auto* animator = laser->AddComponent<Animator>();
    // The picture swells to 1.3 times its size at 0.12 s and is back to normal at 0.3 s. All three
    // kinds of laser use this one state name, so code that plays it need not know the kind.
    animator->AddState(
        Clip("lazerCross", 0.3f, {{"Look", AnimatedProperty::Scale, {{0, 1}, {0.12f, 1.3f}, {0.3f, 1}}}}));
    auto* item = laser->AddComponent<ItemLaser>();
    item->anim = animator;
    // These flags choose the beams to fire and are independent of the picture's rotation, so both
    // must be derived from the same value.
    item->horizontal = beams == Beams::Row;
    item->vertical = beams == Beams::Column;
    item->cross = beams == Beams::Cross;
    // Built afresh from the size alone, because reusing the definition above would carry its
    // isTrigger over to the stop.
    AimStop(*laser, BoxColliderDef{.size = reach.size});
    return laser;
}

// The rotating item: a spinning part and a deflector that flings balls upward.
GameObject* Xoay(GameObject& holder) {
    GameObject* xoay = Make("xoay", holder);
    // The outer trigger has radius 0.9 of the half cell and the deflector 0.6, so a ball coming
    // from outside enters this circle before it reaches the deflector.
    AddCollider(*xoay, CircleColliderDef{.radius = kHalf * 0.9f, .isTrigger = true});
    xoay->AddComponent<ItemXoay>();
    // Only this child turns, so the root and the deflector keep their orientation while the
    // picture spins.
    GameObject* spin = Child("Spin", *xoay);
    AddSprite(*spin, {.sprite = "xoay", .size = {kCell, kCell}, .order = kOrderPiece});
    spin->AddComponent<InsideItemXoay>();
    // A separate object is needed because the deflector has a layer of its own, apart from the
    // root's.
    AddCollider(*Child("Deflector", *xoay, {.layer = PlayLayers::kDeflector}),
                CircleColliderDef{.radius = kHalf * 0.6f, .isTrigger = true});
    AimStop(*xoay, CircleColliderDef{.radius = kHalf * 0.9f});
    return xoay;
}

GameObject* PlusBall(GameObject& holder) {
    GameObject* plus = Make("plusBall", holder);
    AddSprite(*plus, {.sprite = "plusball", .size = {0.7f, 0.7f}, .order = kOrderPiece});
    // The radius is half the sprite's 0.7, so the ball has to reach the drawn disc to collect it.
    AddCollider(*plus, CircleColliderDef{.radius = 0.35f, .isTrigger = true});
    plus->AddComponent<ItemPlusBall>();
    AimStop(*plus, CircleColliderDef{.radius = 0.35f});
    return plus;
}

GameObject* RedpacketSquare(GameObject& holder) {
    GameObject* square = Make("redpacket", holder);
    AddSprite(*square, {.sprite = "redpacket", .size = {kCell, kCell}, .order = kOrderPiece});
    AddCollider(*square, kCellBox);
    auto* item = square->AddComponent<SquareRedpacketItem>();
    // The number sits below the centre and is smaller than on a plain square, which leaves the
    // middle of the picture visible.
    item->text = Number(*square, {0, -0.22f}, 0.3f);
    item->text->color = PlayColours::kRewardNumber;
    AimStop(*square, kCellBox);
    return square;
}

// ---- The ball ----

GameObject* Ball(GameObject& holder, const std::shared_ptr<PhysicsMaterial2D>& material) {
    GameObject* ball = Make("ball", holder, PlayLayers::kBall);
    ball->AddComponent<Rigidbody2D>(BodyType::Dynamic)->SetBallBody(true);
    AddCollider(*ball, CircleColliderDef{.radius = kBallRadius, .material = material});
    AddSprite(*ball, {.sprite = "ball", .size = {2 * kBallRadius, 2 * kBallRadius}, .order = kOrderBall});
    GameObject* fire = Child("Fire", *ball, {.active = false});
    AddSprite(*fire, {.sprite = "glow",
                      .size = {0.5f, 0.5f},
                      .color = PlayColours::kFire.WithAlpha(0.9f),
                      .order = kOrderBall - 1});
    auto* control = ball->AddComponent<BallControll>();
    control->effect = fire;
    return ball;
}

// A ball's trail: fading dots, each smaller than the last, laid back along its flight.
// Never turned, so the software renderer draws them on its fast path.
GameObject* Trail(GameObject& holder) {
    GameObject* trail = Make("ballTrail", holder);
    auto* follow = trail->AddComponent<BallTrail>();
    for (int i = 0; i < BallTrail::kDots; ++i) {
        const float side = 2 * kBallRadius * (0.85f - 0.18f * float(i));
        const std::string name = "Dot" + std::to_string(i + 1);
        follow->dots[size_t(i)] = AddSprite(
            *Child(name.c_str(), *trail),
            {.sprite = "ball", .size = {side, side}, .color = {1, 1, 1, 0}, .order = kOrderBall - 1});
    }
    return trail;
}

}  // namespace

void Build(ObjectPoolerManager& pools, GameObject& holder,
           const std::shared_ptr<PhysicsMaterial2D>& ballMaterial) {
    // The trails the first balls out carry: kept beside the pools, on the pool holder, so
    // they move with the board as the balls do.
    pools.gameObject().AddComponent<BallTrails>()->prefab = Trail(holder);
    pools.effectTouchTgtrPrefab = HitFlash(holder, "effectTouchTgtr", "tgtr_white");
    pools.effectTouchTgtlPrefab = HitFlash(holder, "effectTouchTgtl", "tgtl_white");
    pools.effectTouchTgbtPrefab = HitFlash(holder, "effectTouchTgbr", "tgbr_white");
    pools.effectTouchTgblPrefab = HitFlash(holder, "effectTouchTgbl", "tgbl_white");
    pools.effectTouchSquarePrefab = HitFlash(holder, "effectTouchSquare", "square_white");
    pools.effectPlusBallPrefab = PlusBallEffect(holder);
    pools.brokenPrefab = Broken(holder);
    pools.effectLazerVerticalPrefab = LaserBeam(holder, "effectLazerVertical", false);
    pools.effectLazerHorizontalPrefab = LaserBeam(holder, "effectLazerHorizontal", true);
    pools.effectBoomSquarePrefab = Blast(holder, "effectBoomSquare", {kAreaBlast, kAreaBlast}, Reach::Area);
    pools.effectBoomVerticalPrefab =
        Blast(holder, "effectBoomVertical", {kBeamThickness, kBeamLength}, Reach::Column);
    pools.effectBoomHorizontalPrefab =
        Blast(holder, "effectBoomHorizontal", {kBeamLength, kBeamThickness}, Reach::Row);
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
