/*
 * Decides what play events pay, using the rules and the stored counters in Context, and credits
 * the amounts through Wallet. Paying methods check first, then store the marker and the credit
 * inside one ServiceData::Batch scope, and announce the amount after that scope has ended.
 */
#include "service/LevelRewards.h"

#include <algorithm>

#include "platform/foundation/Log.h"

namespace service {
namespace {

constexpr const char* kBallHit = "ball_hit";
constexpr const char* kCheat = "level_cheat";

}  // namespace

int32_t LevelRewards::BallHitReward() {
    const BallHitRule& rule = ctx_.rules.ballHit;
    if (rule.amount <= 0 || BallHitCooldown() > 0) return 0;
    // A cap of 0 or less means no daily limit. The count is kept per local day, so a new day
    // starts from zero.
    if (rule.dailyCap > 0 && ctx_.data.CountOnDay(kBallHit, ctx_.Today()) >= rule.dailyCap) return 0;
    {
        ServiceData::Batch batch(ctx_.data);
        ctx_.data.CountUpOnDay(kBallHit, ctx_.Today());
        ctx_.data.SetCooldownStart(kBallHit, ctx_.Now());
        wallet_.Change(rule.amount);
    }
    wallet_.Announce(rule.amount);
    return rule.amount;
}

int64_t LevelRewards::BallHitCooldown() const {
    return ctx_.CooldownLeft(kBallHit, ctx_.rules.ballHit.cooldownSeconds);
}

bool LevelRewards::HasRedBox(int level) const {
    const int first = ctx_.rules.redBoxFirstLevel;
    const int every = ctx_.rules.redBoxEvery;
    // With a first level of 3 and a step of 5, levels 3, 8 and 13 have a box and level 7 does not
    // (4 % 5 is 4). Testing every > 0 first also avoids a division by zero.
    return every > 0 && level >= first && (level - first) % every == 0;
}

int32_t LevelRewards::LevelStarReward(int level, int star) {
    const auto& amounts = ctx_.rules.levelStarReward;
    if (star < 1 || star > static_cast<int>(amounts.size())) {
        platform::Log::Debug("service stand-in: no reward for star " + std::to_string(star));
        return 0;
    }
    if (ctx_.data.StarPaid(level, star)) return 0;
    // Stars count from 1 and the list from 0, so star 1 pays amounts[0].
    const int32_t amount = amounts[static_cast<size_t>(star - 1)];
    {
        ServiceData::Batch batch(ctx_.data);
        // The star is marked even when its amount is 0, so raising the amount in the rules later
        // does not pay it afterwards.
        ctx_.data.MarkStarPaid(level, star);
        if (amount > 0) wallet_.Change(amount);
    }
    if (amount > 0) wallet_.Announce(amount);
    return amount;
}

int32_t LevelRewards::CheatCount() const {
    // Uses can exceed the limit if the rules were lowered during the day: a limit of 3 with 5 uses
    // gives 0, not -2.
    return std::max(0, ctx_.rules.levelCheatDaily - ctx_.data.CountOnDay(kCheat, ctx_.Today()));
}

void LevelRewards::CheatUsed() {
    if (CheatCount() <= 0) {
        platform::Log::Debug("service stand-in: full stars used with no uses left today");
        return;
    }
    ctx_.data.CountUpOnDay(kCheat, ctx_.Today());
}

}  // namespace service
