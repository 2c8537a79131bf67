#pragma once
// The rotating item (code 24). The ball does the flinging itself when it enters the
// item's deflector (a layer-19 trigger on a child); the item only notes that it was
// touched, and leaves the board at the end of that turn.
#include <cstdint>

#include "platform/core/Behaviour.h"

namespace platform {
class Collider;
}

class ItemXoay : public platform::BehaviourOf<ItemXoay> {
public:
    bool active = false;  // a ball touched it this turn
    int32_t stt = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(platform::Collider& other) override;

    void EndTurn();
};
