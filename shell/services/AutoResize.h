#pragma once
// Keeps the world's width in view on narrow screens: at its first frame, if the main
// camera shows less than expectedFieldWidth either side of the middle, its size is set so
// that it shows exactly that. Screens that show enough keep the scene's size.
#include "platform/core/Behaviour.h"

class AutoResize : public platform::BehaviourOf<AutoResize> {
public:
    float expectedFieldWidth = 5;  // half-width of the world that must stay visible

    void OnStart() override;
};
