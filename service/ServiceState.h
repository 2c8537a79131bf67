#pragma once
// What the stand-in remembers between runs, as plain data. ServiceData keeps it and
// writes every change through to the state file (StateStore).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace service {

// One offer handed to the game; paid at most once.
struct OfferRecord {
    std::string configId;
    int sourceId = 0;
    int value = 0;
    int videoValue = 0;
    int type = 0;
    double doubleValue = 0;
    int rid = 0;
    bool closeable = true;
    int64_t createdAt = 0;  // Unix seconds
    bool paid = false;
};

struct WithdrawalRecord {
    int id = 0;
    int optionId = 0;
    double amount = 0;  // yuan
    int64_t beans = 0;
    int64_t createdAt = 0;
};

// A count that belongs to one local day; read as 0 on any other day.
struct DailyCount {
    std::string day;
    int count = 0;
};

struct ServiceState {
    int64_t beans = 0;
    bool beansSaved = false;  // false until a balance has been stored: the starting beans apply
    bool wxBound = false;
    int64_t nextOfferSerial = 1;
    int nextWithdrawalId = 1;
    std::map<std::string, int64_t, std::less<>> cooldownStarts;  // by name, Unix seconds
    std::map<std::string, int, std::less<>> lifetimeCounts;
    std::map<std::string, DailyCount, std::less<>> dailyCounts;
    std::map<std::string, OfferRecord, std::less<>> offers;  // by configId
    std::vector<WithdrawalRecord> withdrawals;               // oldest first
    std::set<std::pair<int, int>> paidStars;                 // (level, star)
};

}  // namespace service
