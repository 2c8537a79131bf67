#pragma once
// A burst of confetti over the level-end screen for a three-star win: paper strips in the
// pieces' colours thrown up from the top of the card, fluttering down past it. Its object
// is off until Play and switches itself off when the last strip has fallen, so the strips
// cost nothing between wins. Their paths come from the effects' own random numbers.
#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"

namespace platform {
class RectTransform;
class UiImage;
}  // namespace platform

class Confetti : public platform::BehaviourOf<Confetti> {
public:
    static constexpr int kStrips = 48;
    static constexpr float kSeconds = 2.4f;

    std::array<platform::Ref<platform::UiImage>, kStrips> strips;
    float width = 900;  // canvas units the strips are thrown across
    float fromY = 500;  // where they are thrown from, above the card's middle

    // Switches the object on and throws every strip.
    void Play();
    bool Playing() const { return playing_; }

    void OnUpdate() override;
    void OnDisable() override;
    void DeclareRefs(platform::RefList& refs) override;

private:
    struct Strip {
        platform::Vec2 at, velocity;
        float flutter = 0, phase = 0;
    };
    void Place(int i);
    std::array<Strip, kStrips> state_{};
    float t_ = 0;
    bool playing_ = false;
};
