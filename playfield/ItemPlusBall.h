#pragma once
// The extra-ball pickup (code 21): the first ball through it adds one ball to every
// following volley, then it leaves the board.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class Collider;
class Rigidbody2D;
}  // namespace platform

class ItemPlusBall : public platform::BehaviourOf<ItemPlusBall> {
public:
    platform::Ref<platform::Rigidbody2D> rgb;  // kept for the template; the behaviour does not use it
    bool active = false;                       // already collected
    int32_t stt = 0;

    void OnEnable() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void DeclareRefs(platform::RefList& refs) override;
};
