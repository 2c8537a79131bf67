#pragma once
// Reward offers: a fresh offer per request of a reward source, paid once and only once.
// A source stops giving offers while it cools down after a payment and once it has paid
// its daily cap. An offer expires when it is not claimed in time.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "service/Context.h"
#include "service/Videos.h"
#include "service/Wallet.h"

namespace service {

class Offers {
public:
    Offers(Context& ctx, Wallet& wallet, Videos& videos) : ctx_(ctx), wallet_(wallet), videos_(videos) {}

    // Forgets offers too old to matter any more.
    void Purge();

    // The offer as JSON, or "null" when the source gives none now.
    std::string RewardConfig(int sourceId);

    // Pays the offer (after the video, when `playVideo`), answering redpacket_got and
    // beans_add_sync; anything that cannot be paid answers a toast and pays nothing.
    void Claim(const std::string& configId, bool playVideo);

    // For the widgets that count down to a source's next offer: the seconds left of its
    // running cool-down, or its whole cool-down when none runs.
    int64_t CooldownSeconds(int sourceId) const;

private:
    const OfferRule* RuleOf(int sourceId) const;
    int PaidToday(int sourceId) const;
    bool CapReached(int sourceId) const;
    void Pay(const std::string& configId, bool withVideo);

    Context& ctx_;
    Wallet& wallet_;
    Videos& videos_;
    std::set<std::string> videoPending_;  // offers whose claim video is playing
    // By source id, for offer_interval_seconds: when the pause began. This run only; the
    // first request of a run begins the pause without an offer.
    std::map<int, int64_t> pauseFrom_;
};

}  // namespace service
