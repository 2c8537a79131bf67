#include "platform/prefs/PrefsFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <system_error>

#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/Log.h"
#include "platform/prefs/SalvageScan.h"

namespace platform {
namespace {

// No declared type on value: SQLite then keeps each value's own kind (integer, real,
// text), which is how the three kinds of preference are told apart.
constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kPut = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
// What the salvage of a damaged file reads at most: rows (however often a broken tree
// hands them out) and bytes of one value.
constexpr int64_t kMaxSalvageSteps = 200'000;
constexpr int kMaxSalvagedBytes = 4 * 1024 * 1024;

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

// Texts may hold NUL bytes, so the length comes from SQLite, not from strlen.
std::string TextColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// A key read from a damaged file may hold anything; the log line must stay one short line.
std::string ForLog(const std::string& key) {
    std::string out = key.substr(0, 60);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

// One row's key (column `first`) and value (the column after it). Nothing, with `problem`
// set, for a row that does not hold a preference.
std::optional<PrefValue> ReadRow(sqlite3_stmt* statement, int first, std::string& key, std::string& problem) {
    if (sqlite3_column_type(statement, first) != SQLITE_TEXT) {
        problem = "a key that is not text";
        return std::nullopt;
    }
    key = TextColumn(statement, first);
    switch (sqlite3_column_type(statement, first + 1)) {
        case SQLITE_INTEGER: {
            const int64_t v = sqlite3_column_int64(statement, first + 1);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                problem = "key \"" + ForLog(key) + "\" holds an integer beyond 32 bits";
                return std::nullopt;
            }
            return PrefValue(static_cast<int32_t>(v));
        }
        case SQLITE_FLOAT:
            return PrefValue(static_cast<float>(sqlite3_column_double(statement, first + 1)));
        case SQLITE_TEXT:
            return PrefValue(TextColumn(statement, first + 1));
        default:
            problem = "key \"" + ForLog(key) + "\" holds a value of the wrong type";
            return std::nullopt;
    }
}

}  // namespace

PrefsFile::~PrefsFile() {
    Close();
}

void PrefsFile::Close() {
    sqlite3_finalize(put_);
    sqlite3_finalize(remove_);
    put_ = nullptr;
    remove_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    unsynced_ = false;
}

bool PrefsFile::Open(const std::string& path, PrefMap& values) {
    Close();
    values.clear();
    const std::string rebuilt = path + ".salvage";
    // A run killed between moving a damaged file aside and putting its replacement in
    // place leaves the replacement under its building name: it is the newest file.
    std::error_code ec;
    if (!Exists(path) && IsRegularFile(rebuilt)) std::filesystem::rename(rebuilt, path, ec);
    const bool existed = Exists(path);
    const OpenResult first = TryOpen(path, values);
    if (first.problem.empty()) {
        // Left over from a replacement that was killed before the damaged file moved.
        if (Exists(rebuilt)) std::filesystem::remove(rebuilt, ec);
        if (!first.repaired.empty())
            Log::Error("preferences file " + path + " was damaged (" + first.repaired +
                       "); repaired in place");
        return true;
    }
    Close();
    values.clear();

    if (!existed || !IsRegularFile(path)) {
        Log::Error("cannot open preferences file " + path + " (" + first.problem +
                   "); preferences are kept in memory only");
        return false;
    }
    const std::string head = "preferences file " + path + " is damaged (" + first.problem + ")";
    // Whatever can still be read goes into the new file, which is complete before the
    // damaged one moves: a kill at any point leaves one of the two in place.
    const PrefMap rescued = SalvagePrefsFile(path);
    std::filesystem::remove(rebuilt, ec);
    bool built = false;
    {
        PrefsFile fresh;
        PrefMap none;
        built = fresh.TryOpen(rebuilt, none).problem.empty() && fresh.Rewrite(rescued);
    }
    std::string aside;
    std::string moveError;
    if (!MoveDamagedFileAside(path, aside, moveError)) {
        std::filesystem::remove(rebuilt, ec);
        values = rescued;
        Log::Error(head + " and cannot be moved aside (" + moveError +
                   "); preferences are kept in memory only");
        return false;
    }
    if (built) {
        std::filesystem::rename(rebuilt, path, ec);
        built = !ec;
    }
    const OpenResult second = TryOpen(path, values);
    if (!second.problem.empty() || (!built && !Rewrite(rescued))) {
        const std::string why = second.problem.empty() ? lastError_ : second.problem;
        Close();
        values = rescued;
        Log::Error(head + "; moved it to " + aside + " but cannot create a new one (" + why +
                   "); preferences are kept in memory only");
        return false;
    }
    values = rescued;
    if (rescued.empty()) {
        Log::Error(head + "; moved it to " + aside + " and started empty");
    } else {
        Log::Error(head + "; moved it to " + aside + " and kept the " + std::to_string(rescued.size()) +
                   " entries that could still be read");
    }
    return true;
}

PrefsFile::OpenResult PrefsFile::TryOpen(const std::string& path, PrefMap& values) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return {db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), {}};
    sqlite3_busy_timeout(db_, 1000);
    // The settings already fail on a file that is not SQLite at all.
    if (!Exec(kDurability)) return {lastError_, {}};

    // A torn or scribbled-on file can pass the header check and still be broken inside;
    // an index that no longer matches its table passes a quick check and then lets the
    // next writes damage the table itself.
    OpenResult result;
    std::string verdict = Check();
    if (!verdict.empty()) {
        if (!Exec("REINDEX") || !Check().empty()) return {"integrity check: " + verdict, {}};
        result.repaired = "integrity check: " + verdict + "; the index was rebuilt";
    }
    result.problem = Load(values);
    if (!result.problem.empty()) return result;
    if (!Prepare(kPut, &put_) || !Prepare(kRemove, &remove_)) result.problem = lastError_;
    return result;
}

std::string PrefsFile::Check() {
    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA integrity_check(1)", &check)) return lastError_;
    std::string verdict;
    if (sqlite3_step(check) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        verdict = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    if (verdict == "ok") return {};
    // SQLite's report spans lines; the log line must stay one line.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    return verdict.substr(0, 200);
}

std::string PrefsFile::Load(PrefMap& values) {
    sqlite3_stmt* statement = nullptr;
    if (!Prepare("SELECT count(*), sum(name = 'prefs' AND type = 'table') FROM sqlite_master", &statement)) {
        return lastError_;
    }
    sqlite3_step(statement);
    const int64_t objects = sqlite3_column_int64(statement, 0);
    const int64_t ours = sqlite3_column_int64(statement, 1);
    sqlite3_finalize(statement);
    if (ours == 0) {
        if (objects > 0) return "a SQLite file without the preferences table";
        // A new file: its table is made again at the next start should it be lost.
        if (!Exec("PRAGMA synchronous=OFF")) return lastError_;
        unsynced_ = true;
        if (!Exec(kCreateTable)) return lastError_;
        return {};
    }

    if (!Prepare("SELECT key, value FROM prefs", &statement)) return lastError_;
    std::string problem;
    int rc = SQLITE_DONE;
    while (problem.empty() && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key;
        std::optional<PrefValue> value = ReadRow(statement, 0, key, problem);
        if (value) values[std::move(key)] = std::move(*value);
    }
    if (problem.empty() && rc != SQLITE_DONE) problem = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return problem;
}

bool PrefsFile::Before(Durability durability) {
    if (!db_) return false;
    if (durability == Durability::Restorable || !unsynced_) return true;
    // This commit's syncs take everything written before it to the disk too.
    if (!Exec("PRAGMA synchronous=FULL")) return false;
    unsynced_ = false;
    return true;
}

bool PrefsFile::Put(const std::string& key, const PrefValue& value, Durability durability) {
    return Before(durability) && PutRow(key, value);
}

bool PrefsFile::Remove(const std::string& key) {
    return Before(Durability::Synced) && RemoveRow(key);
}

bool PrefsFile::PutRow(const std::string& key, const PrefValue& value) {
    return Bind(put_, key, value) && Step(put_);
}

bool PrefsFile::RemoveRow(const std::string& key) {
    if (sqlite3_bind_text64(remove_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
        NoteError("bind");
        return false;
    }
    return Step(remove_);
}

bool PrefsFile::RemoveAll() {
    return Before(Durability::Synced) && Exec("DELETE FROM prefs");
}

bool PrefsFile::Write(const PrefMap& values, const std::set<std::string, std::less<>>& keys,
                      Durability durability) {
    if (!Before(durability) || !Exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (auto key = keys.begin(); ok && key != keys.end(); ++key) {
        auto found = values.find(*key);
        ok = found != values.end() ? PutRow(found->first, found->second) : RemoveRow(*key);
    }
    if (ok && Exec("COMMIT")) return true;
    Abandon();
    return false;
}

bool PrefsFile::Rewrite(const PrefMap& values) {
    if (!Before(Durability::Synced) || !Exec("BEGIN IMMEDIATE")) return false;
    bool ok = Exec("DELETE FROM prefs");
    for (auto it = values.begin(); ok && it != values.end(); ++it) ok = PutRow(it->first, it->second);
    if (ok && Exec("COMMIT")) return true;
    Abandon();
    return false;
}

void PrefsFile::Abandon() {
    // SQLite has already rolled back a transaction that failed for want of space or on
    // an I/O error; a second rollback would only replace the real error with its own.
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool PrefsFile::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    lastError_ = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool PrefsFile::Prepare(const char* sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK) return true;
    NoteError("prepare");
    *statement = nullptr;
    return false;
}

bool PrefsFile::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) NoteError("write");
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool PrefsFile::Bind(sqlite3_stmt* statement, const std::string& key, const PrefValue& value) {
    // SQLITE_STATIC: the strings outlive the step that follows straight away.
    int rc = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            rc = sqlite3_bind_int(statement, 2, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            rc = sqlite3_bind_double(statement, 2, *f);
        } else {
            const std::string& text = std::get<std::string>(value);
            rc = sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    if (rc != SQLITE_OK) {
        NoteError("bind");
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return false;
    }
    return true;
}

void PrefsFile::NoteError(const char* what) {
    lastError_ = std::string(what) + ": " + sqlite3_errmsg(db_);
}

PrefMap SalvagePrefsFile(const std::string& path) {
    PrefMap rows;
    sqlite3* db = nullptr;
    // Read-write, so that a journal left by a killed write is played back first.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    // A damaged page can claim a value of any length; none of ours comes near this.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxSalvagedBytes);
    sqlite3_stmt* statement = nullptr;
    // By rowid, through the table itself: the key index may be what is damaged.
    if (sqlite3_prepare_v2(db, "SELECT rowid, key, value FROM prefs WHERE rowid > ?1 ORDER BY rowid", -1,
                           &statement, nullptr) == SQLITE_OK) {
        ScanReadableRows(statement, kMaxSalvageSteps, [&](sqlite3_stmt* at) {
            std::string key, problem;
            std::optional<PrefValue> value = ReadRow(at, 1, key, problem);
            if (value) rows.emplace(std::move(key), std::move(*value));  // the first copy of a key wins
        });
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

}  // namespace platform
