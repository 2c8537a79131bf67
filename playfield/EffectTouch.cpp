#include "playfield/EffectTouch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/SpriteRenderer.h"

namespace {
constexpr double kHold = 0.1;
constexpr float kEndScale = 1.7f;
constexpr float kStartFade = 0.9f;
// Below half a step of an alpha byte the flash draws nothing: it is over then, and goes
// back to its pool at once instead of running on unseen (most of a flash's second).
constexpr float kUnseen = 0.5f / 255;
}  // namespace

void EffectTouch::OnCreate() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<platform::SpriteRenderer>();
}

void EffectTouch::DeclareRefs(platform::RefList& refs) {
    refs(spriteRenderer);
}

void EffectTouch::OnEnable() {
    colora = 1;
    scale = 1;
    Apply();
    StartRoutine(Fade());
}

void EffectTouch::Apply() {
    if (auto* renderer = spriteRenderer.Get()) renderer->color = platform::Color(1, 1, 1, colora);
    transform().SetLocalScale({scale, scale, 1});
}

platform::Routine EffectTouch::Fade() {
    co_await platform::WaitSeconds(kHold);
    colora = kStartFade;
    float t = 0;
    while (true) {
        if (t >= timeDuration) {
            gameObject().SetActive(false);
            co_return;
        }
        t += platform::Time::deltaTime;
        // From the previous frame's values, not from the start: the flash accelerates.
        const float k = timeDuration > 0 ? t / timeDuration : 1.0f;
        scale = platform::Lerp(scale, kEndScale, k);
        colora = platform::Lerp(colora, 0, k);
        if (colora < kUnseen) {
            gameObject().SetActive(false);
            co_return;
        }
        Apply();
        co_await platform::NextFrame();
    }
}
