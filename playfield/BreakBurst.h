#pragma once
// What a square leaves when it breaks: chips of its own colour fly out and fall, and the
// ring its clip swells where it stood takes the same colour. On the break effect's template,
// beside BrokenControl (which hides the effect after its second): the burst is over well
// before that, and costs nothing once its chips have faded.
//
// The chips' directions come from the effects' own random numbers (EffectRandom), never
// from the game's: a seeded game breaks the same squares however the effects look.
#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"

namespace platform {
class SpriteRenderer;
}

class BreakBurst : public platform::BehaviourOf<BreakBurst> {
public:
    static constexpr int kChips = 8;
    static constexpr float kSeconds = 0.55f;     // chips flying and fading
    static constexpr float kRingSeconds = 0.3f;  // the ring swelling (its clip)

    std::array<platform::Ref<platform::SpriteRenderer>, kChips> chips;
    platform::Ref<platform::SpriteRenderer> ring;

    // The colour of what broke; white until set.
    void Tint(platform::Color colour);
    bool Running() const { return running_; }

    void OnEnable() override;
    void OnUpdate() override;
    void DeclareRefs(platform::RefList& refs) override;

private:
    void Apply();

    std::array<platform::Vec2, kChips> velocity_{};
    std::array<float, kChips> spin_{};
    platform::Color colour_{1, 1, 1, 1};
    float t_ = 0;
    bool running_ = false;
};
