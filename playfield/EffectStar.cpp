#include "playfield/EffectStar.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

void EffectStar::DeclareRefs(platform::RefList& refs) {
    refs(rectTransform, img, score);
}

void EffectStar::OnEnable() {
    pop_ = 0;
    SetScale(1);
    Reset();
}

void EffectStar::Reset() {
    if (img) img->sprite = starOff;
}

void EffectStar::Win() {
    if (img) img->sprite = starOn;
}

void EffectStar::WinPop() {
    Win();
    pop_ = kPopSeconds;
    SetScale(0.3f);
}

void EffectStar::OnUpdate() {
    if (pop_ <= 0) return;
    // The level-end screen may stand over a paused game: the pop runs on the frame clock.
    pop_ = std::max(0.0f, pop_ - platform::Time::unscaledDeltaTime);
    const float k = 1 - pop_ / kPopSeconds;  // 0 .. 1
    // From small past full size (1.35 at 60 %) and back to it.
    const float scale = k < 0.6f ? 0.3f + (1.35f - 0.3f) * (k / 0.6f) : 1.35f - 0.35f * ((k - 0.6f) / 0.4f);
    SetScale(scale);
}

void EffectStar::SetScore(int32_t _score) {
    if (score) score->text = std::to_string(_score);
}

void EffectStar::SetScale(float scale) {
    if (rectTransform) rectTransform->transform().SetLocalScale({scale, scale, 1});
}
