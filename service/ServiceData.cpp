/*
 * Holds the service's saved state in memory and passes each change on to the store. Lookups are
 * answered from memory alone, and Open fills that memory, so it comes before the other calls.
 * Changes are made in memory first and then written, except in ChangeBeans, where the store does
 * the sum and memory takes over its result.
 */
#include "service/ServiceData.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace service {

void ServiceData::Open(const std::string& path, int64_t startBeans) {
    store_.Open(path, state_, startBeans);
    // A file from a run that ended between the two writes of a serial could hand one out
    // again; never go below what is already in use.
    for (const auto& record : state_.withdrawals) {
        // With records 3 and 7 and a saved next id of 5, the next id becomes 8.
        state_.nextWithdrawalId = std::max(state_.nextWithdrawalId, record.id + 1);
    }
}

void ServiceData::SetBeans(int64_t beans) {
    state_.beans = beans;
    state_.beansSaved = true;
    store_.PutNumber("beans", beans);
}

// Adds to the number in the store, not to the copy in memory, and adopts the result as the
// balance.
void ServiceData::ChangeBeans(int64_t delta) {
    state_.beansSaved = true;
    if (std::optional<int64_t> stored = store_.AddToNumber("beans", delta)) {
        state_.beans = *stored;
        return;
    }
    // Not written: the change is kept in memory for this run.
    int64_t next = 0;
    // On overflow the sum has wrapped and is useless, so it becomes the largest value for a gain
    // and 0 for a loss. The last line keeps the balance from going negative: 30 with a change of
    // -50 gives 0.
    if (__builtin_add_overflow(state_.beans, delta, &next))
        next = delta > 0 ? std::numeric_limits<int64_t>::max() : 0;
    state_.beans = std::max<int64_t>(0, next);
}

void ServiceData::SetWxBound(bool bound) {
    state_.wxBound = bound;
    store_.PutNumber("wx_bound", bound ? 1 : 0);
}

// The store holds the next free number: at 5 this returns 5 and writes 6. It is written before the
// caller can use the serial, so a run that ends in between leaves a gap and not a repeat.
int64_t ServiceData::TakeOfferSerial() {
    const int64_t serial = state_.nextOfferSerial++;
    store_.PutNumber("next_offer", state_.nextOfferSerial);
    return serial;
}

int ServiceData::TakeWithdrawalId() {
    const int id = state_.nextWithdrawalId++;
    store_.PutNumber("next_withdrawal", state_.nextWithdrawalId);
    return id;
}

// Null when there is no such offer. The pointer leads into the state's own map, so do not keep it
// across RemoveOffersCreatedBefore.
const OfferRecord* ServiceData::FindOffer(std::string_view configId) const {
    auto found = state_.offers.find(configId);
    return found == state_.offers.end() ? nullptr : &found->second;
}

void ServiceData::PutOffer(const OfferRecord& offer) {
    state_.offers[offer.configId] = offer;
    store_.PutOffer(offer);
}

// An offer created exactly at the limit stays: with 1000, one from 999 goes and one from 1000 is
// kept.
void ServiceData::RemoveOffersCreatedBefore(int64_t unixSeconds) {
    std::erase_if(state_.offers,
                  [unixSeconds](const auto& entry) { return entry.second.createdAt < unixSeconds; });
    store_.RemoveOffersCreatedBefore(unixSeconds);
}

int ServiceData::CountOnDay(std::string_view name, const std::string& day) const {
    auto found = state_.dailyCounts.find(name);
    return found != state_.dailyCounts.end() && found->second.day == day ? found->second.count : 0;
}

// One day is kept per name, so nothing has to be reset at midnight: after 7 on one day, the first
// call on another finds 0 and stores 1.
void ServiceData::CountUpOnDay(std::string_view name, const std::string& day) {
    const int count = CountOnDay(name, day) + 1;
    service::DailyCount& stored = state_.dailyCounts[std::string(name)];
    stored = {day, count};
    store_.PutDaily(name, stored);
}

int ServiceData::LifetimeCount(std::string_view name) const {
    auto found = state_.lifetimeCounts.find(name);
    return found == state_.lifetimeCounts.end() ? 0 : found->second;
}

void ServiceData::CountUpLifetime(std::string_view name) {
    const int count = ++state_.lifetimeCounts[std::string(name)];
    store_.PutNumber(std::string(StateStore::kCountPrefix) + std::string(name), count);
}

std::optional<int64_t> ServiceData::CooldownStart(std::string_view name) const {
    auto found = state_.cooldownStarts.find(name);
    if (found == state_.cooldownStarts.end()) return std::nullopt;
    return found->second;
}

void ServiceData::SetCooldownStart(std::string_view name, int64_t unixSeconds) {
    state_.cooldownStarts[std::string(name)] = unixSeconds;
    store_.PutNumber(std::string(StateStore::kCooldownPrefix) + std::string(name), unixSeconds);
}

bool ServiceData::StarPaid(int level, int star) const {
    return state_.paidStars.contains({level, star});
}

// Does not tell whether the star was already marked, so ask StarPaid before paying.
void ServiceData::MarkStarPaid(int level, int star) {
    state_.paidStars.insert({level, star});
    store_.PutStar(level, star);
}

void ServiceData::AddWithdrawal(const WithdrawalRecord& record) {
    state_.withdrawals.push_back(record);
    store_.PutWithdrawal(record);
}

}  // namespace service
