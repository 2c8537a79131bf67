#include "service/StateStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/Log.h"
#include "platform/prefs/SalvageScan.h"

namespace service {
namespace {

using platform::Log;

// In one transaction: a new file gets its tables in one commit, not one commit a table
// (and a file this start makes, its start balance in the same commit).
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS numbers (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS daily (name TEXT PRIMARY KEY NOT NULL, day TEXT NOT NULL,"
    " count INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS offers (config_id TEXT PRIMARY KEY NOT NULL, source_id INTEGER NOT NULL,"
    " value INTEGER NOT NULL, video_value INTEGER NOT NULL, type INTEGER NOT NULL,"
    " double_value REAL NOT NULL, rid INTEGER NOT NULL, closeable INTEGER NOT NULL,"
    " created_at INTEGER NOT NULL, paid INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS withdrawals (id INTEGER PRIMARY KEY NOT NULL, option_id INTEGER NOT NULL,"
    " amount REAL NOT NULL, beans INTEGER NOT NULL, created_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS stars (level INTEGER NOT NULL, star INTEGER NOT NULL,"
    " PRIMARY KEY (level, star));";

constexpr const char* kPutNumber = "INSERT OR REPLACE INTO numbers (key, value) VALUES (?1, ?2)";
// A change made where the number is kept, not an absolute value held in memory: a second
// writer of the file (which the data folder's lock should never let in) loses no change
// of ours and we none of its. Held between 0 and the largest count, as in memory.
constexpr const char* kAddNumber =
    "INSERT INTO numbers (key, value) VALUES (?1, max(0, ?2)) ON CONFLICT (key) DO UPDATE SET value ="
    " CASE WHEN ?2 > 0 AND value > 9223372036854775807 - ?2 THEN 9223372036854775807"
    " WHEN ?2 < 0 AND value < -?2 THEN 0 ELSE value + ?2 END RETURNING value";
constexpr const char* kPutDaily = "INSERT OR REPLACE INTO daily (name, day, count) VALUES (?1, ?2, ?3)";
constexpr const char* kPutOffer =
    "INSERT OR REPLACE INTO offers (config_id, source_id, value, video_value, type, double_value, rid,"
    " closeable, created_at, paid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
constexpr const char* kRemoveOffers = "DELETE FROM offers WHERE created_at < ?1";
constexpr const char* kPutWithdrawal =
    "INSERT OR REPLACE INTO withdrawals (id, option_id, amount, beans, created_at) VALUES (?1, ?2, ?3, ?4, "
    "?5)";
constexpr const char* kPutStar = "INSERT OR IGNORE INTO stars (level, star) VALUES (?1, ?2)";

// Errors that say the file itself is bad, as opposed to busy, read-only or out of space:
// only these move a file aside.
bool MeansDamaged(int code) {
    // Extended result codes carry the primary code in their low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    const int primary = code & 0xff;
    // SQLITE_ERROR belongs here because a statement that names a missing column fails with it,
    // which means the tables are not the expected ones.
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_MISMATCH || primary == SQLITE_SCHEMA;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // Looks at the link itself, so a link whose target is gone still counts as existing. A path
    // that cannot be examined counts as absent.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Column readers that refuse a value of another kind, which only a foreign or damaged
// file holds.
class Row {
public:
    // `first` is the column that holds the row's first value.
    Row(sqlite3_stmt* statement, int first) : statement_(statement), first_(first) {}
    int64_t Integer(int column) {
        // Callers count from the first value. When the query puts the rowid in front, first_ is 1
        // and column 0 reads SQL column 1.
        column += first_;
        // The type is asked for before the value is read, since a conversion can change what
        // SQLite reports. A wrong type only clears ok_; a value still comes back, so a reader can
        // finish its row and check Ok once.
        if (sqlite3_column_type(statement_, column) != SQLITE_INTEGER) ok_ = false;
        return sqlite3_column_int64(statement_, column);
    }
    int Int(int column) {
        const int64_t value = Integer(column);
        // Compared while still 64 bits wide, because the cast below would turn a number that is
        // too large into a plausible small one.
        if (value < INT32_MIN || value > INT32_MAX) ok_ = false;
        return static_cast<int>(value);
    }
    double Real(int column) {
        column += first_;
        const int type = sqlite3_column_type(statement_, column);
        // A whole number is accepted as a real; text, blobs and null are refused.
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) ok_ = false;
        return sqlite3_column_double(statement_, column);
    }
    std::string Text(int column) {
        column += first_;
        if (sqlite3_column_type(statement_, column) != SQLITE_TEXT) ok_ = false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        // Asked after the text, so the length is that of the UTF-8 form. Using it keeps zero bytes
        // inside the value, and a null pointer becomes an empty string.
        const int bytes = sqlite3_column_bytes(statement_, column);
        return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
    }
    // A value that cannot be one the stand-in wrote.
    void Refuse() { ok_ = false; }
    // Stays false once any column of the row was refused; each row gets a new Row.
    bool Ok() const { return ok_; }

private:
    sqlite3_stmt* statement_;
    int first_;
    bool ok_ = true;
};

// Rows the salvage of a damaged file reads at most, of each table, however often a broken
// tree hands them out.
constexpr int64_t kMaxSalvageSteps = 200'000;

// The largest amount and multiplier an offer of the rules can hold.
constexpr int kMaxOfferAmount = 10'000'000;
constexpr double kMaxMultiplier = 100;

// One reader per table: the query of every row, the query of the rows after a rowid (for
// reading round pages that do not read), and what a row holds.
struct Table {
    // Load uses this query and Row starts at column 0; Salvage uses `after`, whose extra rowid
    // moves the values to column 1. The value columns must be in the same order in both, since one
    // reader serves them.
    const char* all;
    const char* after;
    // May change the state even when it refuses the row, so the caller checks Ok and then discards
    // what was read.
    void (*read)(Row&, ServiceState&);
};

const Table kTables[] = {
    {"SELECT key, value FROM numbers",
     "SELECT rowid, key, value FROM numbers WHERE rowid > ?1 ORDER BY rowid",
     [](Row& row, ServiceState& s) {
         // A key that matches none of the names below is passed over without a refusal, so an
         // unknown number does not make the file count as damaged.
         const std::string key = row.Text(0);
         const int64_t value = row.Integer(1);
         if (key == "beans") {
             if (value < 0) {
                 Log::Error("service stand-in: the stored balance is " + std::to_string(value) +
                            "; it reads as 0");
             }
             // A negative balance is replaced, not refused: -50 reads as 0 and the rest of the
             // file still loads. It also counts as saved, so the starting beans are not given
             // again.
             s.beans = value < 0 ? 0 : value;
             s.beansSaved = true;
         } else if (key == "wx_bound") {
             s.wxBound = value != 0;
         } else if (key == "next_offer") {
             s.nextOfferSerial = value;
         } else if (key == "next_withdrawal") {
             // The column holds 64 bits and the field an int, so the range is checked before the
             // value is narrowed.
             if (value < 1 || value > INT32_MAX) row.Refuse();
             s.nextWithdrawalId = static_cast<int>(value);
         } else if (key.starts_with(StateStore::kCooldownPrefix)) {
             // Removes the prefix that was put in front when the value was stored, so the map is
             // keyed by the bare name.
             s.cooldownStarts[key.substr(StateStore::kCooldownPrefix.size())] = value;
         } else if (key.starts_with(StateStore::kCountPrefix)) {
             if (value < 0 || value > INT32_MAX) row.Refuse();
             s.lifetimeCounts[key.substr(StateStore::kCountPrefix.size())] = static_cast<int>(value);
         }
     }},
    {"SELECT name, day, count FROM daily",
     "SELECT rowid, name, day, count FROM daily WHERE rowid > ?1 ORDER BY rowid",
     [](Row& row, ServiceState& s) {
         const std::string name = row.Text(0);
         s.dailyCounts[name] = DailyCount{row.Text(1), row.Int(2)};
     }},
    {"SELECT config_id, source_id, value, video_value, type, double_value, rid, closeable, created_at, paid"
     " FROM offers",
     "SELECT rowid, config_id, source_id, value, video_value, type, double_value, rid, closeable, created_at,"
     " paid FROM offers WHERE rowid > ?1 ORDER BY rowid",
     [](Row& row, ServiceState& s) {
         OfferRecord offer;
         offer.configId = row.Text(0);
         offer.sourceId = row.Int(1);
         offer.value = row.Int(2);
         offer.videoValue = row.Int(3);
         offer.type = row.Int(4);
         offer.doubleValue = row.Real(5);
         offer.rid = row.Int(6);
         offer.closeable = row.Integer(7) != 0;
         offer.createdAt = row.Integer(8);
         offer.paid = row.Integer(9) != 0;
         // An offer pays from these numbers; ones the rules could never give are not ours.
         if (offer.value < 0 || offer.value > kMaxOfferAmount || offer.videoValue < 0 ||
             offer.videoValue > kMaxOfferAmount ||
             !(offer.doubleValue >= 0 && offer.doubleValue <= kMaxMultiplier))
             row.Refuse();
         // Only a complete row enters the map; a refused one leaves no half-filled offer behind.
         if (row.Ok()) s.offers[offer.configId] = offer;
     }},
    {"SELECT id, option_id, amount, beans, created_at FROM withdrawals ORDER BY id",
     "SELECT rowid, id, option_id, amount, beans, created_at FROM withdrawals WHERE rowid > ?1 ORDER BY "
     "rowid",
     [](Row& row, ServiceState& s) {
         // The braces evaluate the reads left to right. Load's query sorts by id and ids are
         // handed out rising, which gives the oldest-first order the vector promises.
         WithdrawalRecord record{row.Int(0), row.Int(1), row.Real(2), row.Integer(3), row.Integer(4)};
         if (row.Ok()) s.withdrawals.push_back(record);
     }},
    {"SELECT level, star FROM stars", "SELECT rowid, level, star FROM stars WHERE rowid > ?1 ORDER BY rowid",
     [](Row& row, ServiceState& s) {
         const std::pair<int, int> star{row.Int(0), row.Int(1)};
         if (row.Ok()) s.paidStars.insert(star);
     }},
};

// Counts what the log line after a salvage reports. A stored balance counts as one, so a balance,
// three offers and two stars make 6; the binding and the two serials are left out.
size_t Records(const ServiceState& s) {
    return (s.beansSaved ? 1 : 0) + s.cooldownStarts.size() + s.lifetimeCounts.size() + s.dailyCounts.size() +
           s.offers.size() + s.withdrawals.size() + s.paidStars.size();
}

// Every row of a damaged state file that can still be read, table by table, skipping
// pages that do not read and rows that are not ours.
ServiceState Salvage(const std::string& path) {
    ServiceState state;
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error and not a new empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return state;
    }
    // A damaged page can claim a value of any length; none of ours comes near this.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1024 * 1024);
    for (const Table& table : kTables) {
        sqlite3_stmt* statement = nullptr;
        // A table whose query cannot be prepared costs only its own rows; the others are still
        // read.
        if (sqlite3_prepare_v2(db, table.after, -1, &statement, nullptr) != SQLITE_OK) continue;
        platform::ScanReadableRows(statement, kMaxSalvageSteps, [&](sqlite3_stmt* at) {
            // The reader works on a copy that replaces the state only if the whole row was
            // accepted. Some readers store a value after refusing it, and that must not reach the
            // result.
            ServiceState one = state;
            Row row(at, 1);
            table.read(row, one);
            if (row.Ok()) state = std::move(one);
        });
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return state;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, since callers pass views of temporary strings.
    // The length is given because a string_view need not end in a zero byte.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

StateStore::~StateStore() {
    Close();
}

void StateStore::Close() {
    for (sqlite3_stmt** statement :
         {&putNumber_, &putDaily_, &putOffer_, &removeOffers_, &putWithdrawal_, &putStar_, &addNumber_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    batchDepth_ = 0;
    writeFailing_ = false;
    inMemory_ = false;
}

void StateStore::Open(const std::string& path, ServiceState& state, int64_t startBeans) {
    Close();
    state = {};
    const std::string rebuilt = path + ".salvage";
    std::error_code ec;
    // A run killed between moving a damaged file aside and putting its replacement in
    // place leaves the replacement under its building name: it is the newest state.
    if (!path.empty() && !Exists(path) && Exists(rebuilt)) std::filesystem::rename(rebuilt, path, ec);
    // A new file holds nothing to lose until its start balance is written: should its
    // tables or that balance not reach the disk, the next start makes them again.
    const bool made = !path.empty() && !Exists(path);
    OpenResult result = TryOpen(path.empty() ? ":memory:" : path, state, made);
    if (result.error.empty() && !path.empty() && Exists(rebuilt)) std::filesystem::remove(rebuilt, ec);
    if (!result.error.empty() && !path.empty()) {
        std::string aside, moveError;
        const std::string first = result.error;
        ServiceState rescued;
        bool built = false;
        if (result.damaged && Exists(path)) {
            // What can still be read goes into the new file, complete before the damaged one
            // moves: the balance and the paid stars are not given again.
            rescued = Salvage(path);
            std::filesystem::remove(rebuilt, ec);
            StateStore fresh;
            ServiceState none;
            built = fresh.TryOpen(rebuilt, none).error.empty();
            if (built) {
                fresh.WriteAll(rescued);
                built = !fresh.writeFailing_;
            }
            fresh.Close();
            if (!built) std::filesystem::remove(rebuilt, ec);
        }
        if (!result.damaged || !Exists(path)) {
            Log::Error("service stand-in: cannot use state file " + path + " (" + result.error +
                       "); the state is kept in memory for this run");
        } else if (!platform::MoveDamagedFileAside(path, aside, moveError)) {
            std::filesystem::remove(rebuilt, ec);
            Log::Error("service stand-in: state file " + path + " is damaged (" + result.error +
                       ") and cannot be moved aside (" + moveError +
                       "); the state is kept in memory for this run");
        } else {
            if (built) {
                std::filesystem::rename(rebuilt, path, ec);
                built = !ec;
            }
            state = {};
            result = TryOpen(path, state);
            if (result.error.empty() && !built) {
                WriteAll(rescued);
                state = rescued;
            }
            if (!result.error.empty()) {
                Log::Error("service stand-in: state file " + path + " is damaged (" + first + "); moved to " +
                           aside + " but cannot create a new one (" + result.error +
                           "); the state is kept in memory for this run");
            } else {
                Log::Error("service stand-in: state file " + path + " is damaged (" + first + "); moved to " +
                           aside +
                           (Records(rescued) == 0 ? ", starting afresh"
                                                  : ", keeping the " + std::to_string(Records(rescued)) +
                                                        " records that could still be read"));
            }
        }
    }
    if (!result.error.empty()) {
        state = {};
        TryOpen(":memory:", state);
    }
    inMemory_ = path.empty() || !result.error.empty();
    if (!state.beansSaved) {
        state.beans = startBeans;
        state.beansSaved = true;
        PutNumber("beans", startBeans);
    }
    // A new file's tables and start balance in one commit; from here on every commit is
    // synced, and takes what came before it to the disk too.
    if (made && result.error.empty() && db_) {
        Commit();
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
}

StateStore::OpenResult StateStore::TryOpen(const std::string& path, ServiceState& state, bool made) {
    int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A file another connection is writing is waited for, as the preferences file is.
    if (code == SQLITE_OK) sqlite3_busy_timeout(db_, 1000);
    std::string error;
    loadError_ = SQLITE_OK;
    // A rollback journal synced at every commit: a payment that returned is on the disk,
    // whether the game is killed or the power goes.
    const char* durability = made ? "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF"
                                  : "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL";
    // A new file's transaction stays open for its start balance (Open commits it).
    bool schema = code == SQLITE_OK && sqlite3_exec(db_, durability, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (schema && made) {
        Begin();
        schema = sqlite3_exec(db_, kCreateTables, nullptr, nullptr, nullptr) == SQLITE_OK;
    } else if (schema) {
        static const std::string kSchema = std::string("BEGIN;") + kCreateTables + "COMMIT;";
        schema = sqlite3_exec(db_, kSchema.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (schema) {
        // The whole file, index entries included; an index that disagrees with its table
        // is rebuilt, anything worse moves the file aside.
        std::string verdict = Check();
        if (!verdict.empty()) {
            if (sqlite3_exec(db_, "REINDEX", nullptr, nullptr, nullptr) != SQLITE_OK || !Check().empty()) {
                Close();
                return {"integrity check: " + verdict, true};
            }
            Log::Error("service stand-in: state file " + path + " was damaged (integrity check: " + verdict +
                       "); its indexes were rebuilt, nothing lost");
        }
        // A statement that does not prepare means tables not as ours; its error is taken at
        // once, before the next statement clears it.
        bool prepared = true;
        for (auto [statement, sql] :
             {std::pair{&putNumber_, kPutNumber}, std::pair{&putDaily_, kPutDaily},
              std::pair{&putOffer_, kPutOffer}, std::pair{&removeOffers_, kRemoveOffers},
              std::pair{&putWithdrawal_, kPutWithdrawal}, std::pair{&putStar_, kPutStar},
              std::pair{&addNumber_, kAddNumber}}) {
            *statement = Prepare(sql);
            if (!*statement) {
                loadError_ = sqlite3_errcode(db_);
                error = sqlite3_errmsg(db_);
                prepared = false;
                break;
            }
        }
        if (prepared) {
            bool foreignRow = false;
            error = Load(state, foreignRow);
            if (error.empty()) return {};
            if (foreignRow) {
                Close();
                return {error, true};
            }
        }
    }
    if (db_) code = loadError_ != SQLITE_OK ? loadError_ : sqlite3_errcode(db_);
    if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    Close();
    return {error, MeansDamaged(code)};
}

// Returns an empty string once every table has been read. A failure leaves the rows read so far in
// `state`, which the callers clear or drop.
std::string StateStore::Load(ServiceState& state, bool& foreignRow) {
    for (const Table& table : kTables) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, table.all, -1, &statement, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db_);
        }
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            Row row(statement, 0);
            table.read(row, state);
            if (!row.Ok()) {
                sqlite3_finalize(statement);
                // One unfit row fails the whole load and sends the file to Salvage, which then
                // leaves out that row and keeps the others.
                foreignRow = true;
                return "a stored value is not of its kind";
            }
        }
        // The loop also ends on an error, such as a corrupt page halfway through a table; only
        // SQLITE_DONE means that all rows were seen.
        if (code != SQLITE_DONE) {
            // Taken before the statement goes: finalizing it clears the connection's error.
            loadError_ = code;
            std::string message = sqlite3_errmsg(db_);
            sqlite3_finalize(statement);
            return message;
        }
        sqlite3_finalize(statement);
    }
    return {};
}

void StateStore::WriteAll(const ServiceState& state) {
    // One transaction around all rows, so the file is synced for one commit and not for each row.
    Begin();
    // A missing balance is left out, not written as 0. The next Open then still sees a fresh state
    // and gives the starting beans.
    if (state.beansSaved) PutNumber("beans", state.beans);
    PutNumber("wx_bound", state.wxBound ? 1 : 0);
    PutNumber("next_offer", state.nextOfferSerial);
    PutNumber("next_withdrawal", state.nextWithdrawalId);
    for (const auto& [name, start] : state.cooldownStarts)
        PutNumber(std::string(kCooldownPrefix) + name, start);
    for (const auto& [name, count] : state.lifetimeCounts) PutNumber(std::string(kCountPrefix) + name, count);
    for (const auto& [name, count] : state.dailyCounts) PutDaily(name, count);
    for (const auto& [id, offer] : state.offers) PutOffer(offer);
    for (const WithdrawalRecord& record : state.withdrawals) PutWithdrawal(record);
    for (const auto& [level, star] : state.paidStars) PutStar(level, star);
    Commit();
}

// Returns an empty string for a sound file, otherwise the first problem found; the argument 1
// makes SQLite stop there.
std::string StateStore::Check() {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &statement, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db_);
    // A starting value for the case that the step gives no row. Anything but "ok" counts as a
    // problem, so that case does too.
    std::string verdict = sqlite3_errmsg(db_);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    if (verdict == "ok") return {};
    // Makes the verdict fit one log line: line breaks become spaces and the text ends after 200
    // bytes.
    for (char& c : verdict)
        if (c == '\n') c = ' ';
    return verdict.substr(0, 200);
}

sqlite3_stmt* StateStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // The error stays on the connection, where TryOpen reads it before another call replaces it.
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    return statement;
}

bool StateStore::Exec(const char* sql) {
    if (!db_) return false;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // The SQL text itself names the failed step in the log, for example COMMIT.
    NoteWriteError(sql);
    return false;
}

void StateStore::NoteWriteError(const char* what) {
    // One line when writing starts failing (a full disk fails every write), not one a write.
    if (!writeFailing_) {
        Log::Error(std::string("service stand-in: cannot write its state (") + what +
                   "): " + (db_ ? sqlite3_errmsg(db_) : "no file") + "; later changes may be lost");
    }
    // Stays set until a statement in Run succeeds, so a new failure after that is logged again.
    writeFailing_ = true;
}

void StateStore::Run(sqlite3_stmt* statement, const char* what) {
    if (!statement) return;
    if (sqlite3_step(statement) == SQLITE_DONE) {
        writeFailing_ = false;
    } else {
        // Comes before the reset, while the connection still holds the error of this step.
        NoteWriteError(what);
    }
    // A statement that has been stepped takes no new values until it is reset, so this also runs
    // after a failure.
    sqlite3_reset(statement);
    // Keeps values of this call from carrying over into the next one.
    sqlite3_clear_bindings(statement);
}

void StateStore::Begin() {
    // Immediate: the write lock is taken at once (waiting for the busy timeout), so a
    // transaction that reads and then writes cannot be refused halfway by another writer.
    if (batchDepth_++ == 0) Exec("BEGIN IMMEDIATE");
}

void StateStore::Commit() {
    // A Commit without its Begin is ignored, which keeps the depth from going below 0.
    if (batchDepth_ == 0) return;
    // SQLite has already rolled back a commit that failed for want of space; a second
    // rollback would only replace the real error with its own.
    if (--batchDepth_ == 0 && !Exec("COMMIT") && db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void StateStore::PutNumber(std::string_view key, int64_t value) {
    // Null before a successful open and after Close; the write is then dropped without a log line,
    // and the other Put methods do the same.
    if (!putNumber_) return;
    BindText(putNumber_, 1, key);
    sqlite3_bind_int64(putNumber_, 2, value);
    Run(putNumber_, "number");
}

std::optional<int64_t> StateStore::AddToNumber(std::string_view key, int64_t delta) {
    if (!addNumber_) return std::nullopt;
    BindText(addNumber_, 1, key);
    sqlite3_bind_int64(addNumber_, 2, delta);
    std::optional<int64_t> stored;
    int code = sqlite3_step(addNumber_);
    if (code == SQLITE_ROW) {
        stored = sqlite3_column_int64(addNumber_, 0);
        code = sqlite3_step(addNumber_);
    }
    if (code == SQLITE_DONE && stored) {
        writeFailing_ = false;
    } else {
        stored.reset();
        NoteWriteError("number change");
    }
    sqlite3_reset(addNumber_);
    sqlite3_clear_bindings(addNumber_);
    return stored;
}

void StateStore::PutDaily(std::string_view name, const DailyCount& count) {
    if (!putDaily_) return;
    BindText(putDaily_, 1, name);
    BindText(putDaily_, 2, count.day);
    sqlite3_bind_int(putDaily_, 3, count.count);
    Run(putDaily_, "daily count");
}

void StateStore::PutOffer(const OfferRecord& offer) {
    if (!putOffer_) return;
    // The indexes follow ?1 to ?10 in kPutOffer, so the SQL and these lines have to change
    // together.
    BindText(putOffer_, 1, offer.configId);
    sqlite3_bind_int(putOffer_, 2, offer.sourceId);
    sqlite3_bind_int(putOffer_, 3, offer.value);
    sqlite3_bind_int(putOffer_, 4, offer.videoValue);
    sqlite3_bind_int(putOffer_, 5, offer.type);
    sqlite3_bind_double(putOffer_, 6, offer.doubleValue);
    sqlite3_bind_int(putOffer_, 7, offer.rid);
    // Stored as 1 or 0; the reader takes any number other than 0 as true.
    sqlite3_bind_int(putOffer_, 8, offer.closeable ? 1 : 0);
    sqlite3_bind_int64(putOffer_, 9, offer.createdAt);
    sqlite3_bind_int(putOffer_, 10, offer.paid ? 1 : 0);
    Run(putOffer_, "offer");
}

void StateStore::RemoveOffersCreatedBefore(int64_t unixSeconds) {
    if (!removeOffers_) return;
    // Strictly earlier offers go: with 1000, one created at 999 is deleted and one at 1000 stays.
    sqlite3_bind_int64(removeOffers_, 1, unixSeconds);
    Run(removeOffers_, "old offers");
}

void StateStore::PutWithdrawal(const WithdrawalRecord& record) {
    if (!putWithdrawal_) return;
    sqlite3_bind_int(putWithdrawal_, 1, record.id);
    sqlite3_bind_int(putWithdrawal_, 2, record.optionId);
    sqlite3_bind_double(putWithdrawal_, 3, record.amount);
    sqlite3_bind_int64(putWithdrawal_, 4, record.beans);
    sqlite3_bind_int64(putWithdrawal_, 5, record.createdAt);
    Run(putWithdrawal_, "withdrawal");
}

void StateStore::PutStar(int level, int star) {
    if (!putStar_) return;
    sqlite3_bind_int(putStar_, 1, level);
    sqlite3_bind_int(putStar_, 2, star);
    // A pair that is already stored is ignored by the SQL and still ends in SQLITE_DONE, so it
    // does not count as a failed write.
    Run(putStar_, "star");
}

}  // namespace service
