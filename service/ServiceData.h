#pragma once
// The stand-in's state in memory, written through to its state file on every change.
// The only writer of ServiceState: every change goes through a method here, so what is
// in memory and what is on disk cannot drift apart.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "service/ServiceState.h"
#include "service/StateStore.h"

namespace service {

class ServiceData {
public:
    // Loads the file (see StateStore); a state without a balance yet starts with
    // `startBeans`.
    void Open(const std::string& path, int64_t startBeans);
    void Close() { store_.Close(); }
    bool InMemory() const { return store_.InMemory(); }

    const ServiceState& State() const { return state_; }

    // Groups the writes made while it lives into one transaction.
    class Batch {
    public:
        explicit Batch(ServiceData& data) : data_(data) { data_.store_.Begin(); }
        ~Batch() { data_.store_.Commit(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ServiceData& data_;
    };

    void SetBeans(int64_t beans);
    // Adds `delta` to the balance where it is stored, held between 0 and the largest count;
    // the balance then is the file's (another writer's changes included).
    void ChangeBeans(int64_t delta);
    void SetWxBound(bool bound);

    // Serial numbers that are never handed out twice, also across runs.
    int64_t TakeOfferSerial();
    int TakeWithdrawalId();

    const OfferRecord* FindOffer(std::string_view configId) const;
    void PutOffer(const OfferRecord& offer);
    void RemoveOffersCreatedBefore(int64_t unixSeconds);

    int CountOnDay(std::string_view name, const std::string& day) const;
    void CountUpOnDay(std::string_view name, const std::string& day);
    int LifetimeCount(std::string_view name) const;
    void CountUpLifetime(std::string_view name);

    std::optional<int64_t> CooldownStart(std::string_view name) const;
    void SetCooldownStart(std::string_view name, int64_t unixSeconds);

    bool StarPaid(int level, int star) const;
    void MarkStarPaid(int level, int star);

    void AddWithdrawal(const WithdrawalRecord& record);

private:
    ServiceState state_;
    StateStore store_;
};

}  // namespace service
