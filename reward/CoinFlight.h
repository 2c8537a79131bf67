#pragma once
// Coins flying to the balance when a claim is paid: they burst out where the reward was
// shown (the reward dialog's card, in the screen's middle), then fly one after another to
// the balance, and the balance counts up a step as each one lands, with a little swell of
// its pill. The coins are this object's children; it is off between flights and switches
// itself off when the last coin has landed, so it costs nothing when idle.
#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/foundation/Math.h"

namespace platform {
class RectTransform;
class Text;
class UiImage;
}  // namespace platform

class CoinFlight : public platform::BehaviourOf<CoinFlight> {
public:
    static constexpr int kCoins = 8;
    static constexpr float kBurst = 0.18f;    // seconds the coins spread out
    static constexpr float kStagger = 0.06f;  // seconds between two coins leaving
    static constexpr float kFlight = 0.45f;   // seconds of one coin's flight
    // From the start to the last coin landed.
    static constexpr float Seconds() { return kBurst + kStagger * (kCoins - 1) + kFlight; }

    std::array<platform::Ref<platform::UiImage>, kCoins> coins;
    platform::Ref<platform::RectTransform> to;  // the balance's pill
    platform::Ref<platform::Text> balance;      // counts as the coins land

    // Flies the coins from `from` (canvas units) and counts `balance` from `fromBeans` to
    // `toBeans`. A flight still under way lands at once first.
    void Play(platform::Vec2 from, int32_t fromBeans, int32_t toBeans);
    // Ends a flight where it stands: the balance shows its final figure.
    void Finish();
    bool Flying() const { return flying_; }
    int32_t Landed() const { return landed_; }

    void OnUpdate() override;
    void OnDisable() override;
    void DeclareRefs(platform::RefList& refs) override;

private:
    void ShowBeans(int32_t beans);
    std::array<platform::Vec2, kCoins> spread_{};
    platform::Vec2 from_{};
    int32_t fromBeans_ = 0, toBeans_ = 0, landed_ = 0;
    float t_ = 0;
    bool flying_ = false;
};
