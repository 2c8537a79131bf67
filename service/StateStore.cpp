#include "service/StateStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/Log.h"

namespace service {
namespace {

using platform::Log;

constexpr const char* kSchema =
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
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_MISMATCH || primary == SQLITE_SCHEMA;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Column readers that refuse a value of another kind, which only a foreign or damaged
// file holds.
class Row {
public:
    explicit Row(sqlite3_stmt* statement) : statement_(statement) {}
    int64_t Integer(int column) {
        if (sqlite3_column_type(statement_, column) != SQLITE_INTEGER) ok_ = false;
        return sqlite3_column_int64(statement_, column);
    }
    int Int(int column) {
        const int64_t value = Integer(column);
        if (value < INT32_MIN || value > INT32_MAX) ok_ = false;
        return static_cast<int>(value);
    }
    double Real(int column) {
        const int type = sqlite3_column_type(statement_, column);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) ok_ = false;
        return sqlite3_column_double(statement_, column);
    }
    std::string Text(int column) {
        if (sqlite3_column_type(statement_, column) != SQLITE_TEXT) ok_ = false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        const int bytes = sqlite3_column_bytes(statement_, column);
        return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
    }
    bool Ok() const { return ok_; }

private:
    sqlite3_stmt* statement_;
    bool ok_ = true;
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

StateStore::~StateStore() {
    Close();
}

void StateStore::Close() {
    for (sqlite3_stmt** statement :
         {&putNumber_, &putDaily_, &putOffer_, &removeOffers_, &putWithdrawal_, &putStar_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    batchDepth_ = 0;
    writeFailing_ = false;
    inMemory_ = false;
}

void StateStore::Open(const std::string& path, ServiceState& state, bool& fresh) {
    Close();
    state = {};
    OpenResult result = TryOpen(path.empty() ? ":memory:" : path, state);
    if (!result.error.empty() && !path.empty()) {
        std::string aside, moveError;
        if (!result.damaged || !Exists(path)) {
            Log::Error("service stand-in: cannot use state file " + path + " (" + result.error +
                       "); the state is kept in memory for this run");
        } else if (!platform::MoveDamagedFileAside(path, aside, moveError)) {
            Log::Error("service stand-in: state file " + path + " is damaged (" + result.error +
                       ") and cannot be moved aside (" + moveError +
                       "); the state is kept in memory for this run");
        } else {
            Log::Error("service stand-in: state file " + path + " is damaged (" + result.error +
                       "); moved to " + aside + ", starting afresh");
            state = {};
            result = TryOpen(path, state);
            if (!result.error.empty()) {
                Log::Error("service stand-in: cannot create state file " + path + " (" + result.error +
                           "); the state is kept in memory for this run");
            }
        }
    }
    if (!result.error.empty()) {
        state = {};
        TryOpen(":memory:", state);
    }
    inMemory_ = path.empty() || !result.error.empty();
    fresh = !state.beansSaved;
}

StateStore::OpenResult StateStore::TryOpen(const std::string& path, ServiceState& state) {
    int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string error;
    if (code == SQLITE_OK &&
        sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK) {
        putNumber_ = Prepare(kPutNumber);
        putDaily_ = Prepare(kPutDaily);
        putOffer_ = Prepare(kPutOffer);
        removeOffers_ = Prepare(kRemoveOffers);
        putWithdrawal_ = Prepare(kPutWithdrawal);
        putStar_ = Prepare(kPutStar);
        if (putNumber_ && putDaily_ && putOffer_ && removeOffers_ && putWithdrawal_ && putStar_) {
            bool foreignRow = false;
            error = Load(state, foreignRow);
            if (error.empty()) return {};
            if (foreignRow) {
                Close();
                return {error, true};
            }
        }
    }
    if (db_) code = sqlite3_errcode(db_);
    if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    Close();
    return {error, MeansDamaged(code)};
}

std::string StateStore::Load(ServiceState& state, bool& foreignRow) {
    struct Query {
        const char* sql;
        bool (*read)(Row&, ServiceState&);
    };
    static const Query queries[] = {
        {"SELECT key, value FROM numbers",
         [](Row& row, ServiceState& s) {
             const std::string key = row.Text(0);
             const int64_t value = row.Integer(1);
             if (key == "beans") {
                 s.beans = value;
                 s.beansSaved = true;
             } else if (key == "wx_bound") {
                 s.wxBound = value != 0;
             } else if (key == "next_offer") {
                 s.nextOfferSerial = value;
             } else if (key == "next_withdrawal") {
                 s.nextWithdrawalId = static_cast<int>(value);
             } else if (key.starts_with(kCooldownPrefix)) {
                 s.cooldownStarts[key.substr(kCooldownPrefix.size())] = value;
             } else if (key.starts_with(kCountPrefix)) {
                 s.lifetimeCounts[key.substr(kCountPrefix.size())] = static_cast<int>(value);
             }
             return true;
         }},
        {"SELECT name, day, count FROM daily",
         [](Row& row, ServiceState& s) {
             const std::string name = row.Text(0);
             s.dailyCounts[name] = DailyCount{row.Text(1), row.Int(2)};
             return true;
         }},
        {"SELECT config_id, source_id, value, video_value, type, double_value, rid, closeable, created_at, "
         "paid"
         " FROM offers",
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
             s.offers[offer.configId] = offer;
             return true;
         }},
        {"SELECT id, option_id, amount, beans, created_at FROM withdrawals ORDER BY id",
         [](Row& row, ServiceState& s) {
             s.withdrawals.push_back({row.Int(0), row.Int(1), row.Real(2), row.Integer(3), row.Integer(4)});
             return true;
         }},
        {"SELECT level, star FROM stars",
         [](Row& row, ServiceState& s) {
             s.paidStars.insert({row.Int(0), row.Int(1)});
             return true;
         }},
    };
    for (const Query& query : queries) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, query.sql, -1, &statement, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db_);
        }
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            Row row(statement);
            query.read(row, state);
            if (!row.Ok()) {
                sqlite3_finalize(statement);
                foreignRow = true;
                return "a stored value is not of its kind";
            }
        }
        sqlite3_finalize(statement);
        if (code != SQLITE_DONE) return sqlite3_errmsg(db_);
    }
    return {};
}

sqlite3_stmt* StateStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    return statement;
}

bool StateStore::Exec(const char* sql) {
    if (!db_) return false;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    NoteWriteError(sql);
    return false;
}

void StateStore::NoteWriteError(const char* what) {
    // One line when writing starts failing (a full disk fails every write), not one a write.
    if (!writeFailing_) {
        Log::Error(std::string("service stand-in: cannot write its state (") + what +
                   "): " + (db_ ? sqlite3_errmsg(db_) : "no file") + "; later changes may be lost");
    }
    writeFailing_ = true;
}

void StateStore::Run(sqlite3_stmt* statement, const char* what) {
    if (!statement) return;
    if (sqlite3_step(statement) == SQLITE_DONE) {
        writeFailing_ = false;
    } else {
        NoteWriteError(what);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void StateStore::Begin() {
    if (batchDepth_++ == 0) Exec("BEGIN");
}

void StateStore::Commit() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0 && !Exec("COMMIT")) Exec("ROLLBACK");
}

void StateStore::PutNumber(std::string_view key, int64_t value) {
    if (!putNumber_) return;
    BindText(putNumber_, 1, key);
    sqlite3_bind_int64(putNumber_, 2, value);
    Run(putNumber_, "number");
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
    BindText(putOffer_, 1, offer.configId);
    sqlite3_bind_int(putOffer_, 2, offer.sourceId);
    sqlite3_bind_int(putOffer_, 3, offer.value);
    sqlite3_bind_int(putOffer_, 4, offer.videoValue);
    sqlite3_bind_int(putOffer_, 5, offer.type);
    sqlite3_bind_double(putOffer_, 6, offer.doubleValue);
    sqlite3_bind_int(putOffer_, 7, offer.rid);
    sqlite3_bind_int(putOffer_, 8, offer.closeable ? 1 : 0);
    sqlite3_bind_int64(putOffer_, 9, offer.createdAt);
    sqlite3_bind_int(putOffer_, 10, offer.paid ? 1 : 0);
    Run(putOffer_, "offer");
}

void StateStore::RemoveOffersCreatedBefore(int64_t unixSeconds) {
    if (!removeOffers_) return;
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
    Run(putStar_, "star");
}

}  // namespace service
