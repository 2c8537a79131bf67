#pragma once
// Engine side. One Box2D body and what the world remembers about the scene object it
// stands for: the parent chain it was last placed from and the pose it was last given
// or wrote back. An unchanged chain costs one walk up the parents per step; only a
// changed one is recomputed.
#include <box2d/b2_math.h>

#include <cstdint>

#include "platform/physics/Affine2.h"

class b2Body;

namespace platform {

class Collider;
class GameObject;
class Rigidbody2D;

// Which objects make up a chain and the sum of their transforms' versions. Versions only
// grow, so an equal sum over the same objects means nothing in the chain moved.
struct ChainStamp {
    static constexpr int kMaxDepth = 8;  // deeper chains are recomputed every step
    const GameObject* chain[kMaxDepth] = {};
    int depth = -1;  // -1: not taken yet (or too deep to trust)
    uint64_t versionSum = 0;

    // Takes the stamp of the object's chain as it is now; true when it differs.
    bool Refresh(const GameObject& object);
};

struct PhysicsBody {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // nullptr: the static body of a single collider
    Collider* colliders = nullptr;     // attached colliders, linked through Collider
    int listIndex = -1;                // place in the world's body list
    int layer = 0;                     // the object's layer as the contact filter sees it
    ChainStamp stamp;
    Affine2 worldToParent;     // for writing a simulated pose back
    float parentRotation = 0;  // degrees
    Vec2 scale{1, 1};          // the lossy scale the shapes were built for
    b2Vec2 position{0, 0};     // last given to the body or written back
    float angle = 0;           // radians, likewise

    // The object's world pose and lossy scale from its transforms; also refreshes the
    // parent map used by WriteBack.
    void ReadChain(b2Vec2& outPosition, float& outAngle, Vec2& outScale);
    // Writes the body's simulated pose to the object's transform (world to local through
    // the parent) when it moved. Keeps the stamp in step with its own write.
    void WriteBack();
    // The same for a pose simulated outside Box2D (a ball body).
    void WriteBack(b2Vec2 p, float a);
};

}  // namespace platform
