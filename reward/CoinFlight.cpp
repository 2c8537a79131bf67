/*
 * Moves the coins and steps the balance figure from a single clock, t_. Play stores the flight's
 * data and draws the first frame, and OnUpdate works out each coin's place from t_ alone, with no
 * state per coin beyond its spread. Finish ends the flight, whether the last coin landed, a new
 * Play came or the object was disabled.
 */
#include "reward/CoinFlight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiImage.h"

using platform::Vec2;

namespace {
constexpr float kSpread = 110;   // canvas units the burst throws a coin out
constexpr float kSwell = 0.12f;  // the pill's swell as a coin lands
}  // namespace

void CoinFlight::DeclareRefs(platform::RefList& refs) {
    for (auto& coin : coins) refs(coin);
    refs(to);
    refs(balance);
}

void CoinFlight::Play(Vec2 from, int32_t fromBeans, int32_t toBeans) {
    if (flying_) Finish();
    from_ = from;
    fromBeans_ = fromBeans;
    toBeans_ = toBeans;
    landed_ = 0;
    t_ = 0;
    // Spread evenly round the card, each a little further out than its neighbour.
    for (int i = 0; i < kCoins; ++i) {
        // Coins sit 45 degrees apart, and the distance cycles through 77, 93.5 and 110 canvas
        // units.
        const float a = 2 * platform::kPi * float(i) / kCoins + 0.4f;
        const float r = kSpread * (0.7f + 0.3f * float(i % 3) / 2);
        spread_[size_t(i)] = {std::cos(a) * r, std::sin(a) * r};
    }
    flying_ = true;
    gameObject().SetActive(true);
    ShowBeans(fromBeans);
    // Places the coins at once, so they are not seen where the last flight left them.
    OnUpdate();
}

void CoinFlight::Finish() {
    if (!flying_) return;
    // Cleared before the object is switched off, since that leads to OnDisable and back here; the
    // second call then returns at once.
    flying_ = false;
    ShowBeans(toBeans_);
    if (to) to->transform().SetLocalScale({1, 1, 1});
    gameObject().SetActive(false);
}

void CoinFlight::OnDisable() {
    Finish();
}

void CoinFlight::OnUpdate() {
    if (!flying_) return;
    t_ += platform::Time::unscaledDeltaTime;
    // Read anew each frame, so the coins follow a pill that moves. Without a pill they return to
    // where they started.
    const Vec2 target = to ? to->CanvasPosition() : from_;
    int landed = 0;
    for (int i = 0; i < kCoins; ++i) {
        platform::UiImage* coin = coins[size_t(i)].Get();
        // Coin 0 leaves at 0.18 s and coin 7 at 0.60 s, landing at 1.05 s.
        const float leave = kBurst + kStagger * float(i);
        Vec2 at;
        float scale = 1;
        if (t_ < kBurst) {
            const float k = t_ / kBurst;
            // Fast at first, then slowing: half-way through the burst a coin has covered three
            // quarters of its spread.
            at = from_ + spread_[size_t(i)] * (1 - (1 - k) * (1 - k));
            scale = 0.4f + 0.6f * k;
        } else if (t_ < leave) {
            at = from_ + spread_[size_t(i)];
        } else if (t_ < leave + kFlight) {
            // Slow to leave, fast to arrive: pulled in by the balance.
            const float k = (t_ - leave) / kFlight;
            const Vec2 start = from_ + spread_[size_t(i)];
            at = start + (target - start) * (k * k);
            scale = 1 - 0.35f * k;
        } else {
            ++landed;
            if (coin) coin->gameObject().SetActive(false);
            continue;
        }
        if (!coin) continue;
        coin->gameObject().SetActive(true);
        if (auto* rect = coin->gameObject().GetComponent<platform::RectTransform>()) {
            rect->SetCanvasPosition(at);
            rect->transform().SetLocalScale({scale, scale, 1});
        }
    }
    if (landed != landed_) {
        landed_ = landed;
        // Widened to 64 bits so that neither the difference nor its product with the landed count
        // overflows. From 100 to 150 beans, three landed coins show 100 + 50 * 3 / 8 = 118; the
        // eighth gives exactly 150.
        const int64_t span = int64_t(toBeans_) - fromBeans_;
        ShowBeans(int32_t(fromBeans_ + span * landed_ / kCoins));
    }
    // The pill swells with each landing and settles before the next.
    if (to) {
        // Before the first landing the 1 stands for a time past the swell. At 0.06 s after a
        // landing the pill is down to 1.06, and the next coin starts it again from 1.12.
        const float sinceLanding = landed_ > 0 ? t_ - (kBurst + kStagger * float(landed_ - 1) + kFlight) : 1;
        const float swell = sinceLanding < 0.12f ? 1 + kSwell * (1 - sinceLanding / 0.12f) : 1;
        to->transform().SetLocalScale({swell, swell, 1});
    }
    // Comes after the pill's scaling, because Finish sets the scale back to 1.
    if (landed_ == kCoins) Finish();
}

void CoinFlight::ShowBeans(int32_t beans) {
    platform::Text* text = balance.Get();
    if (!text) return;
    // Written in place: a warm flight allocates nothing.
    char digits[16];
    // Sixteen characters hold the longest value, -2147483648, with its terminator.
    const int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(beans));
    text->text.assign(digits, n > 0 ? static_cast<size_t>(n) : 0);
}
