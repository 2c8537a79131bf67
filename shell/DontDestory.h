#pragma once
// Keeps its object (a root of its scene) alive across scene loads from its creation on.
#include "platform/core/Behaviour.h"

class DontDestory : public platform::BehaviourOf<DontDestory> {
public:
    void OnCreate() override;
};
