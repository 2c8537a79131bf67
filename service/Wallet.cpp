/*
 * Works out what each withdrawal option costs and whether it can still be taken, and from that
 * when the balance is worth a red dot. Wallet changes the stored balance and reports it to the
 * game in two separate steps: Change first, then Announce with the same delta.
 */
#include "service/Wallet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "service/GameChannel.h"

namespace service {

// Only type 1 has counted uses: with 3 allowed and 1 used, 2 are left. The result stops at 0 if
// more uses are recorded than the rules now allow.
int Residue(const WithdrawOptionRule& option, const Context& ctx) {
    if (option.type != 1) return 0;
    const std::string name = UseCountName(option);
    const int used = option.daily ? ctx.data.CountOnDay(name, ctx.Today()) : ctx.data.LifetimeCount(name);
    return std::max(0, option.times - used);
}

int64_t CostInBeans(const WithdrawOptionRule& option) {
    // The rules keep amounts far below this; an option beyond it can never be afforded.
    const double beans = static_cast<double>(option.balance) * kBeansPerYuan;
    // Written as a negated comparison so that NaN takes this branch too; llround has no defined
    // result for values outside its range.
    if (!(beans < 1e15)) return std::numeric_limits<int64_t>::max();
    return std::llround(beans);
}

bool Takeable(const WithdrawOptionRule& option, const Context& ctx) {
    if (option.type == 2) return true;
    return option.type == 1 && Residue(option, ctx) > 0;
}

// Option 7 is counted under "withdraw.7". Residue looks uses up by this name, so a use recorded
// under another one would not reduce what is left.
std::string UseCountName(const WithdrawOptionRule& option) {
    return "withdraw." + std::to_string(option.id);
}

int32_t Wallet::BeansForGame() const {
    return static_cast<int32_t>(std::clamp<int64_t>(Beans(), 0, std::numeric_limits<int32_t>::max()));
}

void Wallet::Change(int64_t delta) {
    // The balance stays between 0 and the largest count, whatever the delta.
    ctx_.data.ChangeBeans(delta);
}

void Wallet::Announce(int64_t delta) const {
    const int64_t now = Beans();
    nlohmann::ordered_json data;
    data["addAmount"] = static_cast<int32_t>(
        std::clamp<int64_t>(delta, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    data["userAmount"] = BeansForGame();
    SendToGame("beans_add_sync", data);

    std::optional<int64_t> threshold = SmallestWithdrawable();
    // The earlier balance is recomputed from the delta. With a threshold of 3000, a gain of 500
    // ending at 3200 started at 2700 and sends the red dot; a gain of 100 started at 3100 and does
    // not. A deduction never crosses upwards.
    int64_t before = 0;
    if (__builtin_sub_overflow(now, delta, &before)) before = delta > 0 ? 0 : now;
    if (threshold && before < *threshold && now >= *threshold) SendToGame("withdraw_redot", {{"show", true}});
}

bool Wallet::RedDotShown() const {
    std::optional<int64_t> threshold = SmallestWithdrawable();
    return threshold && Beans() >= *threshold;
}

// Empty when no option can be taken, in which case no balance brings the red dot on.
std::optional<int64_t> Wallet::SmallestWithdrawable() const {
    std::optional<int64_t> smallest;
    for (const WithdrawOptionRule& option : ctx_.rules.withdrawOptions) {
        if (!Takeable(option, ctx_)) continue;
        const int64_t cost = CostInBeans(option);
        if (!smallest || cost < *smallest) smallest = cost;
    }
    return smallest;
}

}  // namespace service
