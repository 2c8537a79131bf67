#pragma once
// One star: dark until it is won. Serves the progress bar's three marks and the
// level-end screen's stars; switched on, it starts dark. The level-end screen lights its
// stars with a pop (WinPop): the star swells past its size and settles, on its own
// update, which does nothing once the pop is over.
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
    static constexpr float kPopSeconds = 0.35f;

    platform::Ref<platform::RectTransform> rectTransform;
    platform::Ref<platform::UiImage> img;
    platform::Ref<platform::Text> score;
    std::string starOn = "star_on";
    std::string starOff = "star_off";

    void DeclareRefs(platform::RefList& refs) override;
    void OnEnable() override;
    void OnUpdate() override;
    void Reset();
    void Win();
    // Win with the pop.
    void WinPop();
    bool Popping() const { return pop_ > 0; }
    void SetScore(int32_t _score);

private:
    void SetScale(float scale);
    float pop_ = 0;  // seconds of the pop left
};
