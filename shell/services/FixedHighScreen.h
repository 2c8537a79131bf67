#pragma once
// Steps its UI rectangle 40 units clear of the top edge on screens taller than 2:1 (phones
// with a notch or rounded corners there), once, at its first frame. A rectangle of the
// top band moves down; a bar pinned to the top edge grows down instead, so no empty strip
// opens above it, and its contents move down with its lower edge; what stands below such
// a bar lowers its top edge, keeping its bottom.
#include "platform/core/Behaviour.h"

class FixedHighScreen : public platform::BehaviourOf<FixedHighScreen> {
public:
    static constexpr float kTallRatio = 2.0f;
    static constexpr float kShift = 40;

    enum class Mode { Move, GrowDown, LowerTop };
    Mode mode = Mode::Move;

    // True on the screens it acts on.
    static bool Tall();
    void OnStart() override;
};
