#pragma once
// The player's bean balance (10000 beans are 1 yuan) and the withdrawal options' use
// counts that decide when the withdrawal red dot comes on.
#include <cstdint>
#include <optional>

#include "service/Context.h"

namespace service {

inline constexpr int64_t kBeansPerYuan = 10000;

// Uses left of a novice option today (or in all, when its uses do not come back); 0 for
// a no-limit option, which has no count.
int Residue(const WithdrawOptionRule& option, const Context& ctx);
int64_t CostInBeans(const WithdrawOptionRule& option);
// Whether the option can be taken now, balance aside.
bool Takeable(const WithdrawOptionRule& option, const Context& ctx);
// The name its uses are counted under.
std::string UseCountName(const WithdrawOptionRule& option);

class Wallet {
public:
    explicit Wallet(Context& ctx) : ctx_(ctx) {}

    int64_t Beans() const { return ctx_.data.State().beans; }
    // The balance as the game's int; a balance beyond it reads as the largest int.
    int32_t BeansForGame() const;

    // Changes the balance without telling the game yet, so the caller can write it in
    // the same batch as the rest of a payment and send its own answer first.
    void Change(int64_t delta);
    // Tells the game: beans_add_sync with the new balance, then withdraw_redot when the
    // change has just lifted the balance to the smallest amount that can be withdrawn.
    void Announce(int64_t delta) const;

    // The balance reaches the smallest amount that can be withdrawn now.
    bool RedDotShown() const;

private:
    std::optional<int64_t> SmallestWithdrawable() const;

    Context& ctx_;
};

}  // namespace service
