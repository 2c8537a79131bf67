#pragma once
// The menu's quiet movement: a few faint squares of the board's colours drifting slowly
// up behind the level map, turning over at the top and coming in again at the bottom.
// Positions come from the menu's own arithmetic, not the game's random numbers.
#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"

namespace platform {
class RectTransform;
}

class MenuDrift : public platform::BehaviourOf<MenuDrift> {
public:
    static constexpr int kShapes = 10;

    std::array<platform::Ref<platform::RectTransform>, kShapes> shapes;
    std::array<float, kShapes> speed{};  // canvas units per second, upward
    float height = 1920;                 // the drift's span, bottom to top

    void OnUpdate() override;
    void DeclareRefs(platform::RefList& refs) override;
};
