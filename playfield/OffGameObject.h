#pragma once
// Beams and blasts: optionally hide after `timeOff` seconds, and a beam plays its sound
// when shown (unless the sound switch is off).
#include "platform/audio/SoundDevice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

class OffGameObject : public platform::BehaviourOf<OffGameObject> {
public:
    bool lazer = false;
    platform::ClipId audioLazer;
    bool offTime = true;
    float timeOff = 0.3f;

    void OnEnable() override;
    void Off();

private:
    platform::Routine OffLater();
};
