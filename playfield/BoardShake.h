#pragma once
// A short shake of the view when a bomb goes off: the main camera is nudged about its
// place and settles back, the board itself never moves (its pieces and balls stay where
// physics has them). On the camera of the play scene; Kick from anywhere.
//
// The nudges come from the effects' own random numbers; between shakes nothing runs.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"

class BoardShake : public platform::BehaviourOf<BoardShake> {
public:
    static constexpr float kSeconds = 0.25f;
    static constexpr float kReach = 0.09f;  // world units at the start of a shake

    // Starts a shake on the live camera, or makes the running one full again.
    static void Kick();
    bool Shaking() const { return left_ > 0; }
    static BoardShake* Instance() { return instance_.Get(); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Settle();
    platform::Vec3 rest_{};
    float left_ = 0;
    bool shaken_ = false;  // nudged off rest_ since the last settling
    inline static platform::Ref<BoardShake> instance_;
};

// On a bomb's blast: shakes the board whenever the blast is shown.
class ShakeOnShow : public platform::BehaviourOf<ShakeOnShow> {
public:
    void OnEnable() override { BoardShake::Kick(); }
};
