#pragma once
// The stand-in's own SQLite file (service_state.db in the player's data folder), apart
// from the game's preferences. Every statement binds its values as parameters. A write
// outside a batch is its own transaction; Begin/Commit group the writes of one payment
// or withdrawal, so a crash between them cannot pay twice or deduct without a record.
//
// Commits are synced (rollback journal, full sync), so they outlast a killed game and a
// power cut; only a file made by this Open gets its tables and start balance, in one
// commit, without waiting for the disk (lost, the next start makes them again). Opening
// checks the whole file: an index that disagrees with its table is rebuilt in place. A
// file that is not SQLite or not ours (missing tables, a value of the wrong type, pages
// that do not read) gives every row that can still be read to a new file, built beside
// it, and is then renamed to <path>.damaged-<unix time>, with one error line. When no
// file can be used at all the state lives in memory for this run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "service/ServiceState.h"

struct sqlite3;
struct sqlite3_stmt;

namespace service {

class StateStore {
public:
    StateStore() = default;
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // Fills `state` from the file, and gives a file with no balance yet (new, moved aside
    // or in memory) `startBeans`. An empty path keeps the state in memory.
    void Open(const std::string& path, ServiceState& state, int64_t startBeans);
    void Close();
    bool InMemory() const { return inMemory_; }

    void Begin();
    void Commit();

    void PutNumber(std::string_view key, int64_t value);
    // Adds `delta` to a number where it is stored (0 when absent), held between 0 and the
    // largest count; the stored result, or nullopt when it could not be written.
    std::optional<int64_t> AddToNumber(std::string_view key, int64_t delta);
    void PutDaily(std::string_view name, const DailyCount& count);
    void PutOffer(const OfferRecord& offer);
    void RemoveOffersCreatedBefore(int64_t unixSeconds);
    void PutWithdrawal(const WithdrawalRecord& record);
    void PutStar(int level, int star);

    // Keys of the numbers table for the named maps of ServiceState.
    static constexpr std::string_view kCooldownPrefix = "cooldown.";
    static constexpr std::string_view kCountPrefix = "count.";

private:
    struct OpenResult {
        std::string error;     // empty when the file is open and loaded
        bool damaged = false;  // the file itself is bad, as opposed to busy, read-only or full
    };
    // `made`: the file is new, its tables are made without waiting for the disk.
    OpenResult TryOpen(const std::string& path, ServiceState& state, bool made = false);
    // Empty when every row was read; `foreignRow` when one held a value of another kind.
    std::string Load(ServiceState& state, bool& foreignRow);
    // Empty when the whole file checks out; otherwise the first problem found.
    std::string Check();
    // Every record of `state`, in one transaction.
    void WriteAll(const ServiceState& state);
    bool Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    // Runs a statement whose values are bound; resets it for the next use.
    void Run(sqlite3_stmt* statement, const char* what);
    void NoteWriteError(const char* what);

    sqlite3* db_ = nullptr;
    bool inMemory_ = false;
    int batchDepth_ = 0;
    int loadError_ = 0;  // the SQLite error that stopped the last Load
    bool writeFailing_ = false;
    sqlite3_stmt* putNumber_ = nullptr;
    sqlite3_stmt* putDaily_ = nullptr;
    sqlite3_stmt* putOffer_ = nullptr;
    sqlite3_stmt* removeOffers_ = nullptr;
    sqlite3_stmt* putWithdrawal_ = nullptr;
    sqlite3_stmt* putStar_ = nullptr;
    sqlite3_stmt* addNumber_ = nullptr;
};

}  // namespace service
