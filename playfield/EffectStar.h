#pragma once
// One star: dark until it is won. Serves the progress bar's three marks and the
// level-end screen's stars; switched on, it starts dark.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class RectTransform;
class Text;
class UiImage;
}  // namespace platform

class EffectStar : public platform::BehaviourOf<EffectStar> {
public:
    platform::Ref<platform::RectTransform> rectTransform;
    platform::Ref<platform::UiImage> img;
    platform::Ref<platform::Text> score;
    std::string starOn = "star_on";
    std::string starOff = "star_off";

    void DeclareRefs(platform::RefList& refs) override;
    void OnEnable() override;
    void Reset();
    void Win();
    void SetScore(int32_t _score);
};
