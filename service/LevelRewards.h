#pragma once
// The rewards tied to play: ball hits, stars, treasure boxes by level, the daily uses of
// the full-stars video, and the daily bonus widget's text.
#include <cstdint>
#include <string>

#include "service/Context.h"
#include "service/Wallet.h"

namespace service {

class LevelRewards {
public:
    LevelRewards(Context& ctx, Wallet& wallet) : ctx_(ctx), wallet_(wallet) {}

    // The beans a ball hit pays now, credited at once; 0 while the hit reward cools down
    // or once it has paid its daily cap.
    int32_t BallHitReward();
    int64_t BallHitCooldown() const;

    bool HasRedBox(int level) const;

    // Credits the reward of a star once per level and star; 0 when already credited.
    int32_t LevelStarReward(int level, int star);

    // Full-stars uses left today; they come back at local midnight.
    int32_t CheatCount() const;
    void CheatUsed();

private:
    Context& ctx_;
    Wallet& wallet_;
};

}  // namespace service
