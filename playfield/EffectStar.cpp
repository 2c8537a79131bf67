#include "playfield/EffectStar.h"

#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

void EffectStar::DeclareRefs(platform::RefList& refs) {
    refs(rectTransform, img, score);
}

void EffectStar::OnEnable() {
    Reset();
}

void EffectStar::Reset() {
    if (img) img->sprite = starOff;
}

void EffectStar::Win() {
    if (img) img->sprite = starOn;
}

void EffectStar::SetScore(int32_t _score) {
    if (score) score->text = std::to_string(_score);
}
