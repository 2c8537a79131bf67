#pragma once
// A hit flash: holds for 0.1 s, then grows toward 1.7 times its size and fades out over
// `timeDuration`. Each frame eases from the previous frame's values, so it speeds up
// toward the end. It ends once it has faded to nothing visible, at the latest after
// `timeDuration`. Every flash of a volley is stepped from one list once a frame, after the
// routines, in the order they were shown.
#include <vector>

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

    EffectTouch() = default;
    EffectTouch(const EffectTouch& other);
    ~EffectTouch() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void DeclareRefs(platform::RefList& refs) override;

    static size_t FadingCount();  // flashes being stepped now

private:
    class Fades;
    static Fades& TheFades();
    // One frame of the fade; at its end the flash switches itself off.
    void Step();
    void Apply();
    void Leave();

    double holdUntil_ = 0;  // the fade begins at this game time
    float t_ = 0;           // game seconds into the fade
    bool holding_ = false;
    int fadeIndex_ = -1;  // place in the list of fading flashes
};
