#pragma once
// A camera that orbits a target about the world's up axis, turned by a touch pad: at
// every physics step, when the pad's vertical pull (times speed) changed, it turns 5
// degrees one way or the other. The engine's cameras look straight down the z axis, so
// the turn moves the camera's position around the target in the x-z plane.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"

class SimpleTouchPad;

class AdCamera : public platform::BehaviourOf<AdCamera> {
public:
    static constexpr float kStepDegrees = 5;

    platform::Ref<SimpleTouchPad> touchPad;
    float rotationSpeed = 10;  // kept for the scene; not used
    float speed = 10;
    platform::Ref<platform::GameObject> target;
    float currentTranslation = 0;
    platform::Vec3 point;

    void OnStart() override;
    void OnFixedUpdate() override;
    void DeclareRefs(platform::RefList& refs) override;
};
