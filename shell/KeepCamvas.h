#pragma once
// Keeps a canvas object (a root of its scene) alive across scene loads from its creation
// on. `canvas` is kept for the scene builder; nothing reads it.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/widgets/Canvas.h"

class KeepCamvas : public platform::BehaviourOf<KeepCamvas> {
public:
    platform::Ref<platform::Canvas> canvas;

    void OnCreate() override;
    void DeclareRefs(platform::RefList& refs) override { refs(canvas); }
};
