#pragma once
// A hit flash: holds for 0.1 s, then grows toward 1.7 times its size and fades out over
// `timeDuration`. Each frame eases from the previous frame's values, so it speeds up
// toward the end. It ends once it has faded to nothing visible, at the latest after
// `timeDuration`.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class SpriteRenderer;
}

class EffectTouch : public platform::BehaviourOf<EffectTouch> {
public:
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    float colora = 1;  // current opacity
    float scale = 1;   // current scale
    float timeDuration = 1.0f;

    void OnCreate() override;
    void OnEnable() override;
    void DeclareRefs(platform::RefList& refs) override;

private:
    platform::Routine Fade();
    void Apply();
};
