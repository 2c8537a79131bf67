#pragma once
// A laser item (codes 18 to 20): every ball passing through fires its beams; a laser
// touched during a turn leaves the board when the ball side ends that turn.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class Collider;
}  // namespace platform

class ItemLaser : public platform::BehaviourOf<ItemLaser> {
public:
    platform::Ref<platform::Animator> anim;
    bool horizontal = false;
    bool vertical = false;
    bool cross = false;
    bool active = false;  // a ball touched it this turn
    int32_t stt = 0;

    void OnEnable() override;
    // However it is hidden, it stops listening: only items on the board hear the end of turn.
    void OnDisable() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void DeclareRefs(platform::RefList& refs) override;

    void EndTurn();
    void LaserHorizontal();
    void LaserVertical();
};
