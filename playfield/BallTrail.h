#pragma once
// The trail behind a flying ball: a few fading dots laid back along its flight. A ball
// flies straight between two contacts, so the dots are laid again only at the launch and
// at each contact or change of speed (Aim); each frame the trail only follows its ball.
//
// Trails are few and shared: BallTrails on the pool holder keeps at most kTrails of them,
// made as the first volley needs them, and a ball takes one at its launch if one is free
// and gives it back when it lands, is recalled or is switched off. A thousand-ball volley
// fills the board with balls anyway, and the software renderer pays for every dot; nothing
// at all is spent on trails between volleys.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"

namespace platform {
class SpriteRenderer;
}

class BallTrails;

class BallTrail : public platform::BehaviourOf<BallTrail> {
public:
    static constexpr int kDots = 3;

    std::array<platform::Ref<platform::SpriteRenderer>, kDots> dots;

    // Lays the dots back from the ball against `velocity`; a fire ball's are hotter and
    // spread wider. A ball at rest shows none.
    void Aim(platform::Vec2 velocity, bool fire);
    void Follow(platform::GameObject& ball);
    // Back to the pool.
    void Release();
    bool Shown() const;

    void OnUpdate() override;
    void DeclareRefs(platform::RefList& refs) override;

private:
    friend class BallTrails;
    platform::Ref<platform::GameObject> ball_;
    platform::Ref<BallTrails> owner_;
    bool out_ = false;  // following a ball, not in its holder's free list
};

class BallTrails : public platform::BehaviourOf<BallTrails> {
public:
    static constexpr int kTrails = 120;

    platform::Ref<platform::GameObject> prefab;  // a trail's template, kept off

    // A free trail following `ball`, or nullptr when all kTrails are out (or there is no
    // pool holder).
    static BallTrail* Take(platform::GameObject& ball);
    int32_t Made() const { return int32_t(trails_.size()); }
    int32_t InUse() const { return int32_t(trails_.size() - free_.size()); }
    static BallTrails* Instance() { return instance_.Get(); }

    void OnCreate() override;
    void OnDestroy() override;
    void DeclareRefs(platform::RefList& refs) override;

private:
    friend class BallTrail;
    // Every trail made, and the ones not following a ball: taking and giving back are a
    // push and a pop, however many balls a volley relaunches a frame.
    std::vector<platform::Ref<BallTrail>> trails_;
    std::vector<platform::Ref<BallTrail>> free_;
    inline static platform::Ref<BallTrails> instance_;
};
