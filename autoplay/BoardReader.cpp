/*
 * Takes a snapshot of the live play field as a ShotBoard, the plain data on which shots are judged
 * and ball paths traced. ReadBoard fills in the arena and the launch, ball and row figures first,
 * then walks the pools and turns their active members into pieces. Solid pieces get an outline and
 * a hit count, the others a trigger radius. Missing walls, pools or colliders raise no error: a
 * default or a cell-based shape stands in. It only reads the scene, so the snapshot is out of date
 * once the board moves on.
 */
#include "autoplay/BoardReader.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "playfield/BallControll.h"
#include "playfield/GameControllView.h"
#include "playfield/Item.h"
#include "playfield/ObjectPooler.h"
#include "playfield/ObjectPoolerManager.h"
#include "playfield/PlayTemplates.h"
#include "playfield/SquareRedpacketItem.h"

using platform::GameObject;
using platform::Vec2;

namespace autoplay {
namespace {

// The board pools, and what their members are.
struct BoardPool {
    platform::Ref<ObjectPooler> ObjectPoolerManager::*pool;
    PieceKind kind;
};
// The pool decides the kind, not the object itself. A pool left out of this table is invisible to
// the bot, and its pieces would be missing from every traced path.
constexpr BoardPool kBoardPools[] = {
    {&ObjectPoolerManager::squarePooler, PieceKind::Square},
    {&ObjectPoolerManager::triangleBottomLeftPooler, PieceKind::Triangle},
    {&ObjectPoolerManager::triagleBottomRightPooler, PieceKind::Triangle},
    {&ObjectPoolerManager::triagleTopLeftPooler, PieceKind::Triangle},
    {&ObjectPoolerManager::triagleTopRightPooler, PieceKind::Triangle},
    {&ObjectPoolerManager::squareHorizontalBomPooler, PieceKind::RowBomb},
    {&ObjectPoolerManager::squareVerticalBomPooler, PieceKind::ColumnBomb},
    {&ObjectPoolerManager::squareCrossBomPooler, PieceKind::CrossBomb},
    {&ObjectPoolerManager::squareSquareBomPooler, PieceKind::AreaBomb},
    {&ObjectPoolerManager::redpacketPooler, PieceKind::RewardSquare},
    {&ObjectPoolerManager::laserHorizontalPooler, PieceKind::RowLaser},
    {&ObjectPoolerManager::laserVerticalPooler, PieceKind::ColumnLaser},
    {&ObjectPoolerManager::laserCrossPooler, PieceKind::CrossLaser},
    {&ObjectPoolerManager::plusBallPooler, PieceKind::ExtraBall},
    {&ObjectPoolerManager::xoayPooler, PieceKind::Rotator},
};

// Shoelace sum: positive for counter-clockwise points, negative for clockwise. The square (0,0),
// (1,0), (1,1), (0,1) sums to 2 and gives 1; in reverse order it gives -1. An empty list gives 0.
float SignedArea(const std::vector<Vec2>& points) {
    float twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// The solid shape of a piece in world coordinates, counter-clockwise; a cell-sized
// square when the piece has no collider of a known kind.
std::vector<Vec2> Outline(const GameObject& object, Vec2 at) {
    if (const auto* polygon = object.GetComponent<platform::PolygonCollider2D>()) {
        std::vector<Vec2> points;
        for (Vec2 p : polygon->Points()) points.push_back(at + polygon->Offset() + p);
        // SweepDisc takes the outward side of an edge from the winding, so a clockwise outline
        // would have its faces pointing inward and balls would miss them.
        if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());
        // Fewer than three points enclose nothing and SweepDisc rejects them, so such a polygon
        // falls through to the box or the cell square.
        if (points.size() >= 3) return points;
    }
    if (const auto* box = object.GetComponent<platform::BoxCollider2D>()) {
        const Vec2 size = box->Size();
        const Vec2 c = at + box->Offset();
        return {{c.x - size.x / 2, c.y - size.y / 2},
                {c.x + size.x / 2, c.y - size.y / 2},
                {c.x + size.x / 2, c.y + size.y / 2},
                {c.x - size.x / 2, c.y + size.y / 2}};
    }
    return SquareOutline(at, PlayTemplates::kCell);
}

// The radius of the trigger that acts when a ball passes a piece: a rotator's deflector,
// the item's own otherwise.
float Reach(const GameObject& object) {
    const GameObject* acting = &object;
    if (const GameObject* deflector = object.FindChild("Deflector")) acting = deflector;
    if (const auto* circle = acting->GetComponent<platform::CircleCollider2D>()) return circle->Radius();
    // Half the shorter side gives the largest circle that fits inside the box, since passed pieces
    // are traced as circles.
    if (const auto* box = acting->GetComponent<platform::BoxCollider2D>())
        return std::min(box->Size().x, box->Size().y) / 2;
    return PlayTemplates::kCell / 4;
}

// A wall's inner face: the side of its box that faces the board's middle.
void ReadWalls(Arena& arena) {
    // Returns false and leaves both outputs alone when the wall or its box is missing; that side
    // of the arena then keeps its default.
    const auto box = [](const char* name, Vec2& centre, Vec2& half) {
        const GameObject* wall = GameObject::Find(name);
        const auto* collider = wall ? wall->GetComponent<platform::BoxCollider2D>() : nullptr;
        if (!collider) return false;
        centre = wall->transform().Position().XY() + collider->Offset();
        half = collider->Size() / 2;
        return true;
    };
    Vec2 c, h;
    // A left wall centred at x = -5 with a box 1 wide has its inner face at -5 + 0.5 = -4.5.
    if (box("WallLeft", c, h)) arena.left = c.x + h.x;
    if (box("WallRight", c, h)) arena.right = c.x - h.x;
    if (box("WallTop", c, h)) arena.top = c.y - h.y;
    if (box("Bottom", c, h)) arena.bottom = c.y + h.y;
}

}  // namespace

ShotBoard ReadBoard(const GameControllStatus& play) {
    ShotBoard board;
    ReadWalls(board.arena);
    board.launch = play.posBallFirst;
    board.balls = std::max(play.totalBall, 1);
    board.bottomRowY = play.Ystart;
    // Distance between row centres: a cell step of 1 plus the gap between rows.
    board.rowPitch = 1 + play.Yspace;
    board.ballRadius = PlayTemplates::kBallRadius;

    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    // Without the pools the board still has its arena and launch point, but no pieces.
    if (!pools) return board;
    if (GameObject* ball = pools->ballPrefab.Get()) {
        if (const auto* circle = ball->GetComponent<platform::CircleCollider2D>())
            board.ballRadius = circle->Radius();
        if (const auto* behaviour = ball->GetComponent<BallControll>()) board.ballSpeed = behaviour->force;
    }
    for (const BoardPool& entry : kBoardPools) {
        const ObjectPooler* pool = (pools->*entry.pool).Get();
        if (!pool) continue;
        for (const platform::Ref<GameObject>& member : pool->PooledObjects) {
            const GameObject* object = member.Get();
            // Pools keep their idle members too; only those active in the scene are on the board.
            if (!object || !object->ActiveInHierarchy()) continue;
            Piece piece;
            piece.kind = entry.kind;
            piece.centre = object->transform().Position().XY();
            // The driver counts row 0 or lower as the bottom row when it sums up a replay.
            piece.row = board.RowAt(piece.centre.y);
            if (IsSolid(piece.kind)) {
                piece.outline = Outline(*object, piece.centre);
                if (const auto* item = object->GetComponent<Item>()) piece.hits = item->value;
                // Read after Item, so the reward's value wins if an object carries both.
                if (const auto* reward = object->GetComponent<SquareRedpacketItem>())
                    piece.hits = reward->value;
                // A piece at zero is breaking this very frame.
                if (piece.hits <= 0) continue;
            } else {
                // The piece's own reach only; PathTracer adds the ball's radius.
                piece.radius = Reach(*object);
            }
            // The position in this list is the piece's identity: path events and the standing
            // flags refer to it by index.
            board.pieces.push_back(std::move(piece));
        }
    }
    return board;
}

}  // namespace autoplay
